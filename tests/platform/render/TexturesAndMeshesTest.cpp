/*
 * Feeds flag descriptions, textures and meshes to the render code and checks the colours, bytes
 * and triangles that come back, without opening a window. Flag tests go from JSON text through
 * Parse to a colour at a point or to a texture. The tests of geometry and pixels made on use count
 * calls of a lambda through a captured counter. Their steps therefore depend on order: a read,
 * release or edit put in between can change the counts expected after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/render/FlagPattern.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/ProceduralTextures.hpp"
#include "platform/render/Texture.hpp"

namespace {

using sk::Color;
using sk::Vector3;

// Alpha is left out, so tests that care about it compare it separately. The default tolerance of
// 0.02 is about five steps of an 8-bit channel.
bool Near(const Color& a, const Color& b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// The short hex forms in the tables below stand for these colours: #fff, #f00, #00f and #ff0.
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
constexpr Color kYellow{1.f, 1.f, 0.f, 1.f};

struct FlagCase {
    const char* json;
    float x, y;  // 0..1 from the hoist and from the top
    Color expected;
};

TEST(FlagPattern, EveryKindPutsItsColoursWhereFlagsHaveThem) {
    // A kind takes its colours by their place in the list. For nordic that is the field, the
    // cross, then an optional inner cross, so (0.375, 0.5) is blue with three colours. For
    // triangle it is the hoist triangle, then the upper and the lower half.
    const FlagCase cases[] = {
        {R"({"kind":"hstripes","colors":["#fff","#f00","#00f"]})", 0.5f, 0.1f, kWhite},
        {R"({"kind":"hstripes","colors":["#fff","#f00","#00f"]})", 0.5f, 0.5f, kRed},
        {R"({"kind":"hstripes","colors":["#fff","#f00","#00f"]})", 0.5f, 0.9f, kBlue},
        // Weights 1:2:1: the middle band reaches from a quarter to three quarters.
        {R"({"kind":"hstripes","colors":["#f00","#ff0","#f00"],"weights":[1,2,1]})", 0.5f, 0.3f,
         kYellow},
        {R"({"kind":"vstripes","colors":["#00f","#fff","#f00"]})", 0.1f, 0.5f, kBlue},
        {R"({"kind":"vstripes","colors":["#00f","#fff","#f00"]})", 0.9f, 0.5f, kRed},
        {R"({"kind":"cross","colors":["#fff","#f00"]})", 0.5f, 0.1f, kRed},
        {R"({"kind":"cross","colors":["#fff","#f00"]})", 0.1f, 0.1f, kWhite},
        {R"({"kind":"nordic","colors":["#f00","#fff"]})", 0.375f, 0.1f, kWhite},
        {R"({"kind":"nordic","colors":["#f00","#fff"]})", 0.5f, 0.1f, kRed},
        {R"({"kind":"nordic","colors":["#f00","#fff","#00f"]})", 0.375f, 0.5f, kBlue},
        {R"({"kind":"saltire","colors":["#00f","#fff"]})", 0.02f, 0.02f, kWhite},
        {R"({"kind":"saltire","colors":["#00f","#fff"]})", 0.5f, 0.1f, kBlue},
        {R"({"kind":"disc","colors":["#fff","#f00"]})", 0.5f, 0.5f, kRed},
        {R"({"kind":"disc","colors":["#fff","#f00"]})", 0.5f, 0.1f, kWhite},
        {R"({"kind":"diagonal","colors":["#00f","#ff0","#f00"]})", 0.1f, 0.1f, kBlue},
        {R"({"kind":"diagonal","colors":["#00f","#ff0","#f00"]})", 0.5f, 0.5f, kYellow},
        {R"({"kind":"diagonal","colors":["#00f","#ff0","#f00"]})", 0.9f, 0.9f, kRed},
        {R"({"kind":"triangle","colors":["#00f","#fff","#f00"]})", 0.1f, 0.5f, kBlue},
        {R"({"kind":"triangle","colors":["#00f","#fff","#f00"]})", 0.8f, 0.2f, kWhite},
        {R"({"kind":"triangle","colors":["#00f","#fff","#f00"]})", 0.8f, 0.8f, kRed},
        // Emblems over the pattern (1.5 wide): the crescent's ring and the star's centre, not
        // the crescent's hollow; a cross in each quarter; the shield's field, cross and hills.
        {R"({"kind":"hstripes","colors":["#f00"],"emblem":{"kind":"crescent","colors":["#fff"]}})",
         0.5f / 1.5f, 0.27f, kWhite},
        {R"({"kind":"hstripes","colors":["#f00"],"emblem":{"kind":"crescent","colors":["#fff"]}})",
         0.625f / 1.5f, 0.5f, kRed},
        {R"({"kind":"hstripes","colors":["#f00"],"emblem":{"kind":"crescent","colors":["#fff"]}})",
         0.955f / 1.5f, 0.5f, kWhite},
        {R"({"kind":"cross","colors":["#fff","#f00"],"size":0.12,"emblem":{"kind":"crosses","colors":["#f00"]}})",
         0.23f, 0.21f, kRed},
        {R"({"kind":"cross","colors":["#fff","#f00"],"size":0.12,"emblem":{"kind":"crosses","colors":["#f00"]}})",
         0.77f, 0.79f, kRed},
        {R"({"kind":"cross","colors":["#fff","#f00"],"size":0.12,"emblem":{"kind":"crosses","colors":["#f00"]}})",
         0.1f, 0.1f, kWhite},
        {R"({"kind":"hstripes","colors":["#fff","#00f","#f00"],"emblem":{"kind":"shield","colors":["#f00","#fff","#00f"]}})",
         0.62f / 1.5f, 0.4f, kRed},
        {R"({"kind":"hstripes","colors":["#fff","#00f","#f00"],"emblem":{"kind":"shield","colors":["#f00","#fff","#00f"]}})",
         0.52f / 1.5f, 0.45f, kWhite},
        {R"({"kind":"hstripes","colors":["#fff","#00f","#f00"],"emblem":{"kind":"shield","colors":["#f00","#fff","#00f"]}})",
         0.52f / 1.5f, 0.72f, kBlue},
        {R"({"kind":"hstripes","colors":["#fff","#00f","#f00"],"emblem":{"kind":"shield","colors":["#f00","#fff","#00f"]}})",
         1.2f / 1.5f, 0.1f, kWhite},
    };
    for (const FlagCase& c : cases) {
        const auto p = sk::FlagPattern::Parse(nlohmann::json::parse(c.json));
        // Stops the test here, because the next check dereferences p.
        ASSERT_TRUE(p) << c.json;
        // Each case is sampled on a flag 1.5 times as wide as high. The emblem rows divide x by
        // the same 1.5 to turn flag heights into a fraction of the width: 0.5 / 1.5 is a third of
        // the way across. Changing the aspect here means changing those rows too.
        EXPECT_TRUE(Near(p->ColorAt(c.x, c.y, 1.5f), c.expected))
            << c.json << " at " << c.x << "," << c.y;
    }
    // The texture keeps the flag upright: its top row is the flag's top band.
    const auto p = sk::FlagPattern::Parse(
        nlohmann::json::parse(R"({"kind":"hstripes","colors":["#fff","#f00"]})"));
    const auto tex = p->MakeTexture(30, 20);
    // Texture rows count from the bottom, so row 19 of 20 is the top one and holds the first
    // colour, while row 0 holds the last.
    EXPECT_TRUE(Near(tex->GetPixel(15, 19), kWhite));
    EXPECT_TRUE(Near(tex->GetPixel(15, 0), kRed));
}

TEST(FlagPattern, RefusesDescriptionsItCannotDraw) {
    // Each string is valid JSON, so the JSON parser does not throw and the refusal has to come
    // from FlagPattern::Parse as an empty result. Between them they cover missing or unknown
    // kinds, malformed colours, too few or too many colours, bad emblems, a zero weight, a
    // negative size and a value that is not an object.
    for (
        const char* bad : {
            R"({"colors":["#fff"]})",
            R"({"kind":"stars","colors":["#fff"]})",
            R"({"kind":"hstripes"})",
            R"({"kind":"hstripes","colors":[]})",
            R"({"kind":"hstripes","colors":["white"]})",
            R"({"kind":"hstripes","colors":["#ff00"]})",
            R"({"kind":"disc","colors":["#fff"]})",
            R"({"kind":"cross","colors":["#fff","#000","#f00","#00f"]})",
            R"({"kind":"hstripes","colors":["#fff"],"emblem":{"kind":"dragon","colors":["#f00"]}})",
            R"({"kind":"hstripes","colors":["#fff"],"emblem":{"kind":"shield","colors":["#f00"]}})",
            R"({"kind":"hstripes","colors":["#fff"],"emblem":"crescent"})",
            R"({"kind":"hstripes","colors":["#fff"],"weights":[0]})",
            R"({"kind":"disc","colors":["#fff","#f00"],"size":-1})",
            R"("hstripes")",
        })
        EXPECT_FALSE(sk::FlagPattern::Parse(nlohmann::json::parse(bad))) << bad;
}

TEST(FlagPattern, EveryTeamRecordsFlagCanBeDrawn) {
    const char* root = std::getenv("SPOTKICK_SOURCE_DIR");
    // Building a std::string from a null pointer is undefined, so an unset variable must end the
    // test before the path is put together.
    ASSERT_NE(root, nullptr);
    std::ifstream in(std::string(root) + "/assets/teams.json");
    if (!in) GTEST_SKIP() << "assets/teams.json is not there yet";
    const auto data = nlohmann::json::parse(in);
    // Accepts either an object with a "teams" key or the bare array. The reference points into
    // data, which has to stay alive through the loop.
    const auto& teams = data.is_object() ? data.at("teams") : data;
    ASSERT_EQ(teams.size(), 36u);
    for (const auto& team : teams)
        EXPECT_TRUE(sk::FlagPattern::Parse(team.at("flagImage"))) << team.at("flagName");
}

TEST(ProceduralTextures, BallDesignsDiffer) {
    std::vector<std::shared_ptr<sk::Texture>> balls;
    for (int d = 0; d < sk::kBallDesigns; ++d) balls.push_back(sk::MakeBallTexture(d, 32));
    // Starting j after i compares each pair once and never a design with itself. One differing
    // byte is enough to pass.
    for (int i = 0; i < sk::kBallDesigns; ++i)
        for (int j = i + 1; j < sk::kBallDesigns; ++j)
            EXPECT_NE(balls[i]->pixels(), balls[j]->pixels()) << i << " vs " << j;
    // The classic ball: white hexagons and dark pentagons both show.
    int dark = 0, light = 0;
    // A size of 32 is read as 64 by 32 pixels, twice as wide as high.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color c = balls[0]->GetPixel(x, y);
            // Each comparison adds 0 or 1. Only red is read, and values from 0.2 to 0.9 count as
            // neither dark nor light.
            dark += c.r < 0.2f;
            light += c.r > 0.9f;
        }
    // Of 2048 pixels, more than 204 must be dark and more than 1024 light.
    EXPECT_GT(dark, 64 * 32 / 10);
    EXPECT_GT(light, 64 * 32 / 2);
}

// Culling keeps only front faces: every triangle must face the way its normals point.
TEST(Texture, AnAlphaTextureReadsWhiteAndKeepsOnlyTheAlphaItIsGiven) {
    // The bytes run row by row: (1, 0) is byte 1, and 51 / 255 = 0.2; (2, 1) is byte 1 * 3 + 2 =
    // 5, and 255 / 255 = 1.
    const auto t = sk::Texture::Alpha(3, 2, {0, 51, 102, 153, 204, 255});
    EXPECT_EQ(t->format(), sk::Texture::Format::Alpha8);
    EXPECT_EQ(t->pixels().size(), 6u);  // a byte a pixel
    EXPECT_TRUE(Near(t->GetPixel(1, 0), kWhite));
    EXPECT_NEAR(t->GetPixel(1, 0).a, 0.2f, 1e-3f);
    EXPECT_NEAR(t->GetPixel(2, 1).a, 1.f, 1e-3f);
    const uint64_t version = t->version();
    // The red is dropped and only the alpha is stored, as 0.6 * 255 = 153. The margin of 0.003
    // below allows for rounding to a byte but not for a whole step of 1 / 255, about 0.0039.
    t->SetPixel(0, 1, {1.f, 0.f, 0.f, 0.6f});
    EXPECT_GT(t->version(), version);
    EXPECT_TRUE(Near(t->GetPixel(0, 1), kWhite));
    EXPECT_NEAR(t->GetPixel(0, 1).a, 0.6f, 3e-3f);
    t->Fill({0.f, 0.f, 0.f, 0.f});
    EXPECT_NEAR(t->Sample(0.9f, 0.9f).a, 0.f, 1e-3f);
}

TEST(Meshes, EveryShapeFacesOutward) {
    const std::pair<const char*, std::function<std::shared_ptr<sk::Mesh>()>> shapes[] = {
        {"box",
         [] {
             return sk::Mesh::Box({1.f, 2.f, 3.f});
         }},
        {"sphere", [] { return sk::Mesh::Sphere(0.5f, 12, 8); }},
        {"capsule", [] { return sk::Mesh::Capsule(0.3f, 1.8f, 12); }},
        {"cylinder", [] { return sk::Mesh::Cylinder(0.5f, 2.f, 12); }},
        {"plane", [] { return sk::Mesh::Plane(4.f, 4.f, 3); }},
        {"quad", [] { return sk::Mesh::Quad(2.f, 1.f); }},
        {"mirrored box",
         [] {
             sk::MeshBuilder b;
             // A scale of -1 on x reverses the winding of the triangles. The box passes only if
             // the builder turns their index order back, so that they still face outward.
             b.SetTransform(glm::scale(sk::Matrix4(1.f), Vector3(-1.f, 1.f, 1.f)));
             b.AddBox(Vector3(0.f), Vector3(1.f));
             return b.Build();
         }},
    };
    for (const auto& [name, make] : shapes) {
        const auto mesh = make();
        ASSERT_GT(mesh->triangleCount(), 0u) << name;
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                          c = v[idx[i + 2]].position;
            // The direction follows from the order of the three corners and the length is twice
            // the area.
            const Vector3 face = glm::cross(b - a, c - a);
            // Such a sliver has no usable direction, and its dot product of about zero would fail
            // the strict checks below.
            if (glm::length(face) < 1e-8f) continue;  // collapsed at a pole
            // The sum need not be of unit length, since only the sign of the dot product counts.
            const Vector3 normal = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
            ASSERT_GT(glm::dot(face, normal), 0.f) << name << " triangle " << i / 3;
            // In a closed convex shape an outward face points away from the centre of the bounds.
            // In a flat one the line from that centre to the triangle lies in the plane, so the
            // dot product would be zero and the check would fail.
            if (std::string(name) != "plane" && std::string(name) != "quad") {
                ASSERT_GT(glm::dot(face, (a + b + c) / 3.f - mesh->bounds().center()), 0.f)
                    << name << " triangle " << i / 3 << " faces inward";
            }
        }
    }
    // The quad faces a camera that looks along +z.
    EXPECT_LT(glm::dot(sk::Mesh::Quad()->vertices()[0].normal, sk::kForward), -0.99f);
}

// A mesh made on use is made only when read, keeps just its measures when only they are read,
// and makes its arrays again after letting them go; an edit makes it an ordinary mesh.
TEST(MeshTest, AMeshMadeOnUseMakesItsGeometryWhenReadAndAgainAfterLettingItGo) {
    // Made with the same arguments as the lambda below, so counts and positions can be compared
    // exactly.
    const auto plain = sk::Mesh::Sphere(0.5f, 8, 6);
    int makes = 0;
    const auto mesh = sk::Mesh::MadeOnUse([&makes] {
        ++makes;
        return sk::Mesh::Sphere(0.5f, 8, 6);
    });
    EXPECT_EQ(makes, 0);
    // This first read runs the lambda once. The bounds and submeshes then come from the measures
    // it left.
    EXPECT_EQ(mesh->triangleCount(), plain->triangleCount());
    EXPECT_EQ(mesh->bounds().max, plain->bounds().max);
    EXPECT_EQ(mesh->subMeshes().size(), 1u);
    EXPECT_EQ(makes, 1) << "measured once";
    const uint64_t version = mesh->version();
    for (int round = 0; round < 2; ++round) {
        // Reading the vertices needs the arrays, so the lambda runs again: the count is 2 in the
        // first round and 3 in the second, after the release. The indices come from the same run.
        ASSERT_EQ(mesh->vertices().size(), plain->vertices().size());
        EXPECT_EQ(mesh->vertices()[5].position, plain->vertices()[5].position);
        EXPECT_EQ(mesh->indices(), plain->indices());
        EXPECT_EQ(makes, 2 + round) << "the measures kept the arrays only while needed";
        mesh->ReleaseGeometry();
        EXPECT_EQ(mesh->triangleCount(), plain->triangleCount()) << "measures outlive the arrays";
        EXPECT_EQ(mesh->version(), version) << "nothing changed to upload";
    }
    // The arrays were let go at the end of the loop, so they are made a fourth time before the
    // edit can be written into them.
    mesh->MutableVertices()[0].position = Vector3(0.f, 9.f, 0.f);
    mesh->MarkChanged();
    EXPECT_FALSE(mesh->madeOnUse());
    // Now lets nothing go: making the sphere again would lose the vertex at y = 9, and the count
    // stays at 4.
    mesh->ReleaseGeometry();
    EXPECT_EQ(mesh->vertices()[0].position.y, 9.f) << "an edited mesh keeps its edit";
    EXPECT_EQ(mesh->bounds().max.y, 9.f);
    EXPECT_EQ(makes, 4);
}

// A texture that repaints paints again whatever reads it after it let its pixels go; an edit keeps
// the pixels for good (a repaint would undo it), and so does an ordinary texture.
TEST(TextureTest, ATextureThatRepaintsPaintsAgainOnReadAndStopsOnceEdited) {
    // Shared by all three textures below, so the expected counts carry on from one to the next.
    int paints = 0;
    sk::Texture t(2, 2, kRed);
    // The lambda paints blue over a texture that starts red, so a pixel's colour tells whether it
    // has run.
    t.SetRepaint([&paints] {
        ++paints;
        return sk::Texture(2, 2, kBlue).pixels();
    });
    EXPECT_TRUE(Near(t.GetPixel(0, 0), kRed)) << "set up, not painted yet";
    t.ReleasePixels();
    const uint64_t version = t.version();
    EXPECT_TRUE(Near(t.GetPixel(1, 1), kBlue));
    // Four bytes a pixel. The read above has already painted them, so this one does not paint
    // again.
    EXPECT_EQ(t.pixels().size(), 2u * 2u * 4u);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(t.version(), version) << "nothing to upload again";
    t.ReleasePixels();
    // The pixels are gone at this point, so the whole picture is painted before one pixel is set.
    // Without that the other three would have no colour to keep; (1, 1) is still blue below.
    t.SetPixel(0, 0, kYellow);
    EXPECT_EQ(paints, 2) << "painted before the edit";
    EXPECT_FALSE(t.repaints());
    // Has no effect after the edit: the yellow pixel stays and the count remains 2.
    t.ReleasePixels();
    EXPECT_TRUE(Near(t.GetPixel(0, 0), kYellow));
    EXPECT_TRUE(Near(t.GetPixel(1, 1), kBlue));
    EXPECT_EQ(paints, 2);

    // A changed picture: painted anew only once read, and uploaded anew.
    sk::Texture later(2, 2, kRed);
    later.SetRepaint([&paints] {
        ++paints;
        return sk::Texture(2, 2, kBlue).pixels();
    });
    const uint64_t before = later.version();
    // Raises the version at once but leaves the painting to the next read, so the count moves from
    // 2 to 3 only at GetPixel.
    later.RepaintLater();
    EXPECT_EQ(later.version(), before + 1);
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(Near(later.GetPixel(1, 0), kBlue));
    EXPECT_EQ(paints, 3);

    // Painted on use: nothing until read, then as a texture that repaints.
    const auto onUse = sk::Texture::PaintedOnUse(3, 2, [&paints] {
        ++paints;
        return sk::Texture(3, 2, kBlue).pixels();
    });
    // Width and height were given up front, so asking for them, or whether the texture repaints,
    // runs nothing.
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(onUse->width(), 3);
    EXPECT_EQ(onUse->height(), 2);
    EXPECT_TRUE(onUse->repaints());
    EXPECT_TRUE(Near(onUse->GetPixel(2, 1), kBlue));
    EXPECT_EQ(onUse->pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(paints, 4);
    // Only reads have happened since the painting, so the pixels really are let go and the next
    // read paints a fifth time.
    onUse->ReleasePixels();
    EXPECT_TRUE(Near(onUse->GetPixel(0, 0), kBlue));
    EXPECT_EQ(paints, 5);
}

}  // namespace
