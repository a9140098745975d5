#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "OffscreenGl.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GpuCache.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PitchMeshes.hpp"
#include "platform/render/ProceduralTextures.hpp"
#include "platform/render/ProgramSet.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/SpriteBillboards.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextureLibrary.hpp"

namespace {

using sk::Color;
using sk::Vector3;

class SceneRenderTest : public OffscreenGl {
  protected:
    void BuildScene() {
        auto& camObj = world.Create("Camera");
        camObj.transform().SetPosition({0.f, 1.5f, -6.f});
        camObj.transform().LookAt({0.f, 1.f, 0.f});
        camera = &camObj.AddComponent<sk::Camera>();
        camera->backgroundColor = kSky;

        auto& sun = world.Create("Sun");
        sun.transform().SetEulerAngles({50.f, 20.f, 0.f});
        sun.AddComponent<sk::Light>();

        shared = std::make_shared<sk::Material>("team", Color{0.85f, 0.1f, 0.1f, 1.f});
        for (float x : {-1.2f, 1.2f}) {
            auto& box = world.Create("Box");
            box.transform().SetPosition({x, 1.f, 0.f});
            box.transform().SetEulerAngles({0.f, 30.f, 0.f});
            boxes.push_back(
                &box.AddComponent<sk::MeshRenderer>(sk::Mesh::Box(Vector3(1.f)), shared));
        }
        auto& ground = world.Create("Ground");
        ground.AddComponent<sk::MeshRenderer>(
            sk::Mesh::Plane(20.f, 20.f),
            std::make_shared<sk::Material>("grass", Color{0.2f, 0.55f, 0.2f, 1.f}));
    }
    Color PixelAt(const sk::Texture& image, const Vector3& world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static constexpr Color kSky{0.2f, 0.3f, 0.6f, 1.f};
    sk::Camera* camera = nullptr;
    std::shared_ptr<sk::Material> shared;
    std::vector<sk::MeshRenderer*> boxes;  // left, right
};

TEST_F(SceneRenderTest, LitBoxesShowTheirSharedMaterialAndFollowItsChanges) {
    BuildScene();
    auto before = Frame("scene_red_boxes");
    // The sky where nothing is drawn: the top corner.
    const Color sky = before->GetPixel(2, kHeight - 3);
    EXPECT_NEAR(sky.b, kSky.b, 0.02f);
    for (float x : {-1.2f, 1.2f}) {
        const Color c = PixelAt(*before, {x, 1.2f, -0.5f});
        EXPECT_GT(Luma(c), Luma(kSky)) << "x " << x;
        EXPECT_GT(c.r, 2.f * c.g) << "x " << x;
        EXPECT_GT(c.r, 2.f * c.b) << "x " << x;
    }

    shared->SetColor("_BaseColor", Color{0.1f, 0.2f, 0.9f, 1.f});
    auto after = Frame("scene_blue_boxes");
    for (float x : {-1.2f, 1.2f}) {
        const Color c = PixelAt(*after, {x, 1.2f, -0.5f});
        EXPECT_GT(c.b, 2.f * c.r) << "x " << x;
        EXPECT_GT(c.b, c.g) << "x " << x;
    }
}

// Kept in 16 bits by the driver, a texture draws in its own colours (each channel in its place).
TEST_F(SceneRenderTest, ATextureKeptInSixteenBitsDrawsInItsOwnColours) {
    BuildScene();
    auto picture = std::make_shared<sk::Texture>(4, 4, Color{0.95f, 0.5f, 0.08f, 1.f});
    picture->rgb565InDriver = true;
    shared->mainTexture = picture;
    shared->SetColor("_BaseColor", Color::White());
    auto image = Frame("scene_sixteen_bit_texture");
    auto kept = std::make_shared<sk::Texture>(4, 4, Color{0.95f, 0.5f, 0.08f, 1.f});
    shared->mainTexture = kept;
    auto full = Frame("");
    for (float x : {-1.2f, 1.2f}) {
        const Color c = PixelAt(*image, {x, 1.2f, -0.5f}), f = PixelAt(*full, {x, 1.2f, -0.5f});
        EXPECT_GT(c.r, 1.5f * c.g) << x;
        EXPECT_GT(c.g, 3.f * c.b) << x;
        EXPECT_NEAR(c.r, f.r, 0.04f) << x;
        EXPECT_NEAR(c.g, f.g, 0.04f) << x;
        EXPECT_NEAR(c.b, f.b, 0.04f) << x;
    }
}

// A texture that repaints lets its pixels go once uploaded and still draws, frame after frame and
// in a new GL context (painted again there); its GPU copy outlives the eviction age and goes with
// the texture, while an ordinary texture's ages out.
TEST_F(SceneRenderTest, ATextureThatRepaintsDrawsInEveryContextAndKeepsItsGpuCopyWhileItLives) {
    BuildScene();
    const Color green{0.1f, 0.8f, 0.2f, 1.f};
    int paints = 0;
    const auto paint = [&paints, green] {
        ++paints;
        return sk::Texture(4, 4, green).pixels();
    };
    auto picture = std::make_shared<sk::Texture>(4, 4, green);
    picture->SetRepaint(paint);
    shared->mainTexture = picture;
    shared->SetColor("_BaseColor", Color::White());
    const struct {
        const char* name;
        bool newContext;
        int paints;
    } frames[] = {{"scene_repainted_texture", false, 0},
                  {"", false, 0},
                  {"scene_repainted_texture_new_context", true, 1}};
    for (const auto& f : frames) {
        if (f.newContext) Open(kWidth, kHeight);
        const int before = paints;
        auto image = Frame(f.name);
        EXPECT_EQ(paints - before, f.paints) << f.name;
        const Color c = PixelAt(*image, {1.2f, 1.2f, -0.5f});
        EXPECT_GT(c.g, 2.f * c.r) << f.name;
        EXPECT_GT(c.g, 2.f * c.b) << f.name;
    }
    EXPECT_EQ(picture->GetPixel(1, 1).g, green.g) << "read back: painted again";
    EXPECT_EQ(paints, 2);

    sk::GpuCache cache;
    auto repainting = std::make_shared<sk::Texture>(4, 4, green);
    repainting->SetRepaint(paint);
    auto kept = std::make_shared<sk::Texture>(4, 4, green);
    for (const sk::Texture* t : {repainting.get(), kept.get()}) cache.Get(*t);
    for (int frame = 0; frame < 20 * 60; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.textureCount(), 1u) << "the unused ordinary texture ages out";
    repainting.reset();
    for (int frame = 0; frame < 60; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.textureCount(), 0u) << "the repainting one goes with its texture";
}

// Meshes made on use (a figure's levels) keep no vertices once uploaded; a renderer of a new GL
// context (every benchmark view opens one) must still draw them, so they are made again.
TEST_F(SceneRenderTest, MeshesMadeOnUseDrawAgainInANewContextAfterFreeingTheirVertices) {
    BuildScene();
    int makes = 0;
    for (sk::MeshRenderer* box : boxes)
        box->mesh = sk::Mesh::MadeOnUse([&makes] {
            ++makes;
            return sk::Mesh::Box(Vector3(1.f));
        });
    const struct {
        const char* name;
        bool newContext;
        int makes;  // in that frame, both boxes together
    } frames[] = {
        {"scene_made_on_use", false, 4},  // each measured (and let go), then made to upload
        {"", false, 0},                   // uploaded: nothing is made again
        {"scene_made_on_use_new_context", true, 2},
    };
    for (const auto& f : frames) {
        if (f.newContext) Open(kWidth, kHeight);
        const int before = makes;
        auto image = Frame(f.name);
        EXPECT_EQ(makes - before, f.makes) << f.name;
        for (float x : {-1.2f, 1.2f}) {
            const Color c = PixelAt(*image, {x, 1.2f, -0.5f});
            EXPECT_GT(c.r, 2.f * c.g) << f.name << " x " << x;
            EXPECT_GT(c.r, 2.f * c.b) << f.name << " x " << x;
        }
    }
    // Uploaded, the vertices were let go: reading them makes them again.
    EXPECT_EQ(boxes[0]->mesh->vertices().size(), sk::Mesh::Box(Vector3(1.f))->vertices().size());
    EXPECT_EQ(makes, 7);
}

}  // namespace

namespace {

// Supporters keep their own colours; a burst of particles shows where it was emitted.
TEST_F(SceneRenderTest, BillboardsAndParticlesDrawInTheirColours) {
    auto& camObj = world.Create("Camera");
    camObj.transform().SetPosition({0.f, 1.6f, -8.f});
    camObj.transform().LookAt({0.f, 1.5f, 11.f});
    camera = &camObj.AddComponent<sk::Camera>();
    world.Create("Sun").transform().SetEulerAngles({50.f, -30.f, 0.f});
    world.Find("Sun")->AddComponent<sk::Light>();

    // The pitch's near goal line at z = 11, the spot at z = 0.
    const sk::PitchPlacement placement{{-34.f, 0.f, 11.f}, sk::kRight, -sk::kForward};
    world.Create("Pitch").AddComponent<sk::MeshRenderer>(
        sk::MakeMownGrass({}, placement, {0.f, 0.f}, {68.f, 105.f}),
        std::make_shared<sk::Material>("grass"));

    auto& ball = world.Create("Ball");
    ball.transform().SetPosition({0.f, 0.11f, 0.f});
    auto ballMat = std::make_shared<sk::Material>("ball");
    ballMat->mainTexture = sk::MakeBallTexture(0);
    ball.AddComponent<sk::MeshRenderer>(sk::Mesh::Sphere(0.11f), ballMat);

    auto& stand = world.Create("Stand");
    stand.transform().SetPosition({0.f, 0.f, 14.f});
    auto& fans = stand.AddComponent<sk::SpriteBillboards>();
    const Color home{0.9f, 0.1f, 0.1f, 1.f}, away{0.1f, 0.2f, 0.9f, 1.f};
    for (int i = 0; i < 400; ++i) {
        sk::SpriteBillboards::Instance s;
        s.position = {-10.f + (i % 40) * 0.5f, 0.3f + (i / 40) * 0.4f, (i / 40) * 0.3f};
        s.size = {0.45f, 0.9f};
        s.color = i % 40 < 20 ? home : away;
        fans.Add(s);
    }

    auto& burst = world.Create("Confetti");
    burst.transform().SetPosition({0.f, 2.5f, 3.f});
    auto& confetti = burst.AddComponent<sk::ParticleSystem>();
    confetti.playOnAwake = false;
    confetti.emitRadius = 0.3f;
    confetti.speedMin = confetti.speedMax = 0.f;
    confetti.gravity = Vector3(0.f);
    confetti.sizeMin = confetti.sizeMax = 0.5f;
    confetti.startColors = {{1.f, 0.9f, 0.1f, 1.f}};
    confetti.endColor = Color::White();
    confetti.SetRandomSeed(3);
    confetti.Emit(30);
    world.Step(1.f / 60.f);
    ASSERT_EQ(confetti.particles().size(), 30u);

    auto frame = Frame("scene_stand_and_confetti");
    const Color left = PixelAt(*frame, stand.transform().TransformPoint({-5.f, 0.75f, 0.f}));
    const Color right = PixelAt(*frame, stand.transform().TransformPoint({5.f, 0.75f, 0.f}));
    EXPECT_GT(left.r, 2.f * left.b);
    EXPECT_GT(right.b, 2.f * right.r);
    const Color spark = PixelAt(*frame, {0.f, 2.5f, 3.f});
    EXPECT_GT(spark.r, 0.7f);
    EXPECT_GT(spark.g, 0.6f);
    EXPECT_LT(spark.b, 0.4f);
}

// A ring of supporters all round the camera: only the blocks in view are
// drawn, and those still show every supporter in front of the camera.
TEST_F(SceneRenderTest, BillboardsOutsideTheViewAreSkippedByBlocks) {
    auto& camObj = world.Create("Camera");
    camObj.transform().SetPosition({0.f, 1.5f, 0.f});
    camObj.transform().LookAt({0.f, 1.5f, 10.f});
    camera = &camObj.AddComponent<sk::Camera>();
    camera->backgroundColor = kSky;
    auto& ring = world.Create("Ring").AddComponent<sk::SpriteBillboards>();
    constexpr int kCount = 720;
    for (int i = 0; i < kCount; ++i) {
        const float a = glm::radians(i * 0.5f);
        sk::SpriteBillboards::Instance s;
        s.position = {40.f * std::sin(a), 0.5f, 40.f * std::cos(a)};
        s.size = {1.f, 2.f};
        s.color = {0.9f, 0.1f, 0.1f, 1.f};
        ring.Add(s);
    }
    auto frame = Frame("scene_billboard_ring");
    const size_t drawn = renderer_->sceneStats().billboards;
    EXPECT_GT(drawn, 0u);
    // A 60-degree view sees a sixth of the ring; blocks at its edges add a little.
    EXPECT_LT(drawn, static_cast<size_t>(kCount) / 3);
    for (float x : {-15.f, 0.f, 15.f}) {
        const Color c = PixelAt(*frame, {x, 1.5f, std::sqrt(40.f * 40.f - x * x)});
        EXPECT_GT(c.r, 0.6f) << "x " << x;
        EXPECT_LT(c.b, 0.3f) << "x " << x;
    }
}

// A box's shadow darkens the ground that receives shadows and leaves the
// ground that does not as lit as in the open.
TEST_F(SceneRenderTest, OnlyReceiversShowTheSunsShadow) {
    BuildScene();
    auto* ground = world.Find("Ground")->GetComponent<sk::MeshRenderer>();
    // The sun behind the boxes, so their shadows fall toward the camera.
    sk::GameObject& sun = *world.Find("Sun");
    sun.transform().SetEulerAngles({50.f, 200.f, 0.f});
    const Vector3 sunDir = sun.GetComponent<sk::Light>()->direction();
    // Where the middle of the right box's shadow falls on the ground, and open ground.
    const Vector3 box(1.2f, 1.f, 0.f);
    const Vector3 shaded = box + sunDir * (box.y / -sunDir.y);
    const Vector3 open(-2.5f, 0.f, -2.5f);
    for (const bool receives : {true, false}) {
        ground->receiveShadows = receives;
        auto frame = Frame(receives ? "scene_shadow_received" : "scene_shadow_ignored");
        const float ratio = Luma(PixelAt(*frame, shaded)) / Luma(PixelAt(*frame, open));
        if (receives)
            EXPECT_LT(ratio, 0.75f);
        else
            EXPECT_NEAR(ratio, 1.f, 0.05f);
    }
}

// Programs are made when first drawn with and let go once nothing has drawn with them for a
// while: after a switch to a level without shadows, the shadow passes' and the shadowed
// surfaces' go, and what is left is what a renderer that never drew shadows holds.
TEST_F(SceneRenderTest, ProgramsNothingDrawsWithAnyMoreAreLetGo) {
    BuildScene();
    Frame("");
    const size_t withShadows = renderer_->sceneStats().programs;
    sk::RenderQuality noShadows;
    noShadows.shadowMapSize = 0;
    sk::RenderQuality::SetCurrent(noShadows);
    Frame("");
    EXPECT_GT(renderer_->sceneStats().programs, withShadows) << "both kinds held for a while";
    for (uint64_t i = 0; i < sk::ProgramSet::kIdleFrames; ++i) Frame("");
    const size_t left = renderer_->sceneStats().programs;
    const auto frame = Frame("scene_programs_let_go");
    renderer_ = std::make_unique<sk::Renderer>();
    Frame("");
    const size_t fresh = renderer_->sceneStats().programs;
    sk::RenderQuality::SetCurrent({});
    EXPECT_LT(left, withShadows);
    EXPECT_EQ(left, fresh);
    // Still drawn whole: the boxes in their colour over the lit ground.
    const Color box = PixelAt(*frame, {1.2f, 1.f, -0.5f});
    EXPECT_GT(box.r, 2.f * box.g);
}

// A caster out of view is left out of the shadow map only when its shadow cannot fall in view
// either: one behind the camera adds no draw, one above the picture still darkens the ground.
TEST_F(SceneRenderTest, CastersOutOfViewCastOnlyWhereTheirShadowsCanBeSeen) {
    BuildScene();
    world.Find("Ground")->GetComponent<sk::MeshRenderer>()->flatGround = true;
    const Vector3 sunDir = world.Find("Sun")->GetComponent<sk::Light>()->direction();
    Frame({});
    const int draws = renderer_->sceneStats().drawCalls;
    auto& extra = world.Create("Extra");
    extra.AddComponent<sk::MeshRenderer>(sk::Mesh::Box(Vector3(1.f)), shared);
    extra.transform().SetPosition({0.f, 1.f, -20.f});  // behind the camera, shadow too
    Frame({});
    EXPECT_EQ(renderer_->sceneStats().drawCalls, draws) << "behind the camera";

    // High above the picture, its shadow on the ground in the middle of it (the boxes out of
    // the way).
    for (sk::MeshRenderer* box : boxes) box->gameObject().SetActive(false);
    const Vector3 above(0.f, 6.f, 0.f);
    const Vector3 shade = above + sunDir * (above.y / -sunDir.y);
    extra.transform().SetPosition(above);
    camera->transform().SetPosition(shade + Vector3(0.f, 1.5f, -6.f));
    camera->transform().LookAt(shade);
    const Vector3 top = camera->WorldToScreenPoint(above - Vector3(0.f, 0.5f, 0.f));
    ASSERT_GT(top.y, static_cast<float>(kHeight)) << "the caster is out of the picture";
    auto frame = Frame("scene_shadow_of_a_caster_out_of_view");
    const Color open = PixelAt(*frame, shade + Vector3(2.5f, 0.f, 0.f));
    EXPECT_LT(Luma(PixelAt(*frame, shade)) / Luma(open), 0.75f);
}

// Only the casters' part of the shadow map is redrawn each frame: a shadow
// whose caster stopped casting, or the last caster's, must not linger from
// the texels an earlier frame left.
TEST_F(SceneRenderTest, AShadowGoesWithItsCaster) {
    BuildScene();
    sk::GameObject& sun = *world.Find("Sun");
    sun.transform().SetEulerAngles({50.f, 200.f, 0.f});
    const Vector3 sunDir = sun.GetComponent<sk::Light>()->direction();
    const Vector3 box(1.2f, 1.f, 0.f);
    const Vector3 shaded = box + sunDir * (box.y / -sunDir.y);
    const Vector3 open(-2.5f, 0.f, -2.5f);
    // As the pitch: the ground would widen the casters' part over everything.
    world.Find("Ground")->GetComponent<sk::MeshRenderer>()->castShadows = false;
    struct Case {
        const char* what;
        bool leftStillCasts;
    };
    for (const Case& c :
         {Case{"the other box still casting", true}, Case{"no caster left", false}}) {
        for (sk::MeshRenderer* r : boxes) r->castShadows = true;
        auto before = Frame("scene_shadow_received");
        ASSERT_LT(Luma(PixelAt(*before, shaded)) / Luma(PixelAt(*before, open)), 0.75f) << c.what;
        boxes[1]->castShadows = false;
        boxes[0]->castShadows = c.leftStillCasts;
        auto after = Frame("scene_shadow_gone");
        EXPECT_NEAR(Luma(PixelAt(*after, shaded)) / Luma(PixelAt(*after, open)), 1.f, 0.05f)
            << c.what;
    }
}

// A renderer's shadow mesh casts instead of what it draws, unless it does not match the mesh
// (another count of sub-meshes): then the mesh itself casts.
TEST_F(SceneRenderTest, AShadowMeshCastsInsteadOfTheDrawnOne) {
    BuildScene();
    sk::GameObject& sun = *world.Find("Sun");
    sun.transform().SetEulerAngles({50.f, 200.f, 0.f});
    const Vector3 sunDir = sun.GetComponent<sk::Light>()->direction();
    const auto shadeOf = [&](const Vector3& caster) {
        return caster + sunDir * (caster.y / -sunDir.y);
    };
    const Vector3 right(1.2f, 1.f, 0.f), left(-1.2f, 1.f, 0.f);
    const Vector3 open(-2.5f, 0.f, -2.5f);
    boxes[0]->gameObject().SetActive(false);
    // The right box's stand-in in the shadow map: a box where the left one stood.
    sk::MeshBuilder b;
    b.SetTransform(glm::inverse(boxes[1]->transform().localToWorldMatrix()) *
                   glm::translate(sk::Matrix4(1.f), left));
    b.AddBox(Vector3(0.f), Vector3(1.f));
    const auto moved = b.Build();
    b.BeginSubMesh();
    b.AddBox(Vector3(0.f), Vector3(0.5f));
    const auto twoParts = b.Build();
    struct Case {
        const char* name;
        std::shared_ptr<sk::Mesh> shadowMesh;
        bool castsWhereDrawn;
    };
    for (const Case& c : {Case{"the stand-in casts", moved, false},
                          Case{"a stand-in that does not match", twoParts, true}}) {
        boxes[1]->shadowMesh = c.shadowMesh;
        auto frame = Frame({});
        const float atRight = Luma(PixelAt(*frame, shadeOf(right))) / Luma(PixelAt(*frame, open));
        const float atLeft = Luma(PixelAt(*frame, shadeOf(left))) / Luma(PixelAt(*frame, open));
        if (c.castsWhereDrawn) {
            EXPECT_LT(atRight, 0.75f) << c.name;
            EXPECT_NEAR(atLeft, 1.f, 0.05f) << c.name;
        } else {
            EXPECT_NEAR(atRight, 1.f, 0.05f) << c.name;
            EXPECT_LT(atLeft, 0.75f) << c.name;
        }
    }
}

// Flat ground takes its shadows laid over it after it is drawn, not from taps
// of its own: they must look as the tapped ones do, where one caster's shadow
// falls, where two casters' parts of the map overlap (laid twice, the ground
// there would turn darker), and in the open.
TEST_F(SceneRenderTest, ShadowsLaidOverFlatGroundLookAsTappedOnes) {
    BuildScene();
    auto* ground = world.Find("Ground")->GetComponent<sk::MeshRenderer>();
    ground->castShadows = false;
    sk::GameObject& sun = *world.Find("Sun");
    sun.transform().SetEulerAngles({50.f, 200.f, 0.f});
    const Vector3 sunDir = sun.GetComponent<sk::Light>()->direction();
    const auto shadowOf = [&](const Vector3& p) { return p + sunDir * (p.y / -sunDir.y); };
    struct Case {
        const char* what;
        float leftX;  // the left box's; the right one stays at 1.2 m
    };
    for (const Case& c : {Case{"apart", -1.2f}, Case{"side by side", 0.2f}}) {
        boxes[0]->gameObject().transform().SetPosition({c.leftX, 1.f, 0.f});
        const Vector3 points[] = {shadowOf({c.leftX, 1.f, 0.f}), shadowOf({1.2f, 1.f, 0.f}),
                                  shadowOf({(c.leftX + 1.2f) * 0.5f, 0.2f, 0.f}),
                                  shadowOf({1.2f, 1.f, 0.f}) + Vector3(0.f, 0.f, -0.6f),
                                  Vector3(-2.5f, 0.f, -2.5f)};
        float tapped[5];
        ground->flatGround = false;
        auto taps = Frame("scene_shadow_tapped");
        for (int i = 0; i < 5; ++i) tapped[i] = Luma(PixelAt(*taps, points[i]));
        ASSERT_LT(tapped[1] / tapped[4], 0.75f) << c.what;
        ground->flatGround = true;
        auto laid = Frame("scene_shadow_laid_over");
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Luma(PixelAt(*laid, points[i])) / tapped[i], 1.f, 0.03f)
                << c.what << ", point " << i;
    }
}

// Sprites show their picture upright and unmirrored, each with its own tint.
TEST_F(SceneRenderTest, SpriteRenderersShowTheirPictureAndTheirOwnTint) {
    auto& camObj = world.Create("Camera");
    camObj.transform().SetPosition({0.f, 0.f, -5.f});
    camera = &camObj.AddComponent<sk::Camera>();
    camera->backgroundColor = kSky;
    // Left half red, right half white.
    auto picture = std::make_shared<sk::Texture>(8, 8, Color::White());
    picture->wrap = sk::Texture::Wrap::Clamp;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, {1.f, 0.f, 0.f, 1.f});
    const sk::Sprite sprite = world.GetSystem<sk::TextureLibrary>().Add(picture, "stair");
    sk::SpriteRenderer* sprites[2];
    for (int i = 0; i < 2; ++i) {
        auto& obj = world.Create("Stair");
        obj.transform().SetPosition({i == 0 ? -1.5f : 1.5f, 0.f, 0.f});
        sprites[i] = &obj.AddComponent<sk::SpriteRenderer>(sk::Vector2(2.f, 2.f));
        sprites[i]->SetSprite(sprite);
    }
    sprites[1]->SetColor({0.f, 0.f, 1.f, 1.f});

    auto frame = Frame("scene_sprites");
    const Color leftOfFirst = PixelAt(*frame, {-2.f, 0.f, 0.f});
    const Color rightOfFirst = PixelAt(*frame, {-1.f, 0.f, 0.f});
    const Color rightOfSecond = PixelAt(*frame, {2.f, 0.f, 0.f});
    EXPECT_TRUE(leftOfFirst.r > 0.9f && leftOfFirst.g < 0.1f);
    EXPECT_TRUE(rightOfFirst.r > 0.9f && rightOfFirst.g > 0.9f && rightOfFirst.b > 0.9f);
    EXPECT_TRUE(rightOfSecond.b > 0.9f && rightOfSecond.r < 0.1f);  // white tinted blue
    EXPECT_EQ(sprites[0]->color(), Color::White());
}

}  // namespace

namespace {

// A skinned mesh of two boxes, each in its own bone's space, drawn by one
// renderer: each box and its shadow go where its bone is, in one draw, even
// with the renderer's own object far out of view (culling goes by the bones),
// on ground that takes its shadows from taps and on flat ground that has them
// laid over (there each bone's footprint must follow it).
TEST_F(SceneRenderTest, SkinnedPartsAndTheirShadowsFollowTheirBones) {
    BuildScene();
    for (sk::MeshRenderer* r : boxes) r->SetEnabled(false);
    auto* ground = world.Find("Ground")->GetComponent<sk::MeshRenderer>();
    ground->castShadows = false;
    sk::GameObject& sun = *world.Find("Sun");
    sun.transform().SetEulerAngles({50.f, 200.f, 0.f});
    const Vector3 sunDir = sun.GetComponent<sk::Light>()->direction();

    sk::MeshBuilder b;
    for (uint8_t bone : {0, 1}) {
        b.SetBone(bone);
        b.AddBox(Vector3(0.f), Vector3(0.8f));
    }
    auto& root = world.Create("Skinned");
    root.transform().SetPosition({0.f, 0.f, -60.f});  // behind the camera
    auto& skinned = root.AddComponent<sk::MeshRenderer>(b.Build(), shared);
    std::array<sk::GameObject*, 2> bones{};
    for (auto*& bone : bones) {
        bone = &world.Create("Bone");
        skinned.bones.emplace_back(bone);
    }
    const Vector3 left(-1.5f, 1.f, 0.f), right(1.5f, 1.f, 0.f), middle(0.f, 1.f, 0.f);
    const auto shadowOf = [&](const Vector3& p) { return p + sunDir * (p.y / -sunDir.y); };
    const Vector3 open(-2.5f, 0.f, -2.5f);
    struct Pose {
        const char* what;
        Vector3 bone0, bone1, empty;  // where the boxes are, and a place neither is
    };
    for (const bool flat : {false, true}) {
        ground->flatGround = flat;
        const char* on = flat ? ", laid over" : ", tapped";
        for (const Pose& pose :
             {Pose{"apart", left, right, middle}, Pose{"swapped", right, left, middle},
              Pose{"one in the middle", middle, right, left}}) {
            bones[0]->transform().SetPosition(pose.bone0);
            bones[1]->transform().SetPosition(pose.bone1);
            auto frame = Frame(flat ? "scene_skinned_laid_over" : "scene_skinned");
            for (const Vector3& at : {pose.bone0, pose.bone1}) {
                const Color c = PixelAt(*frame, at - Vector3(0.f, 0.f, 0.4f));
                EXPECT_GT(c.r, 2.f * c.g) << pose.what << on;
                EXPECT_LT(Luma(PixelAt(*frame, shadowOf(at))) / Luma(PixelAt(*frame, open)), 0.75f)
                    << pose.what << on;
            }
            const Color empty = PixelAt(*frame, pose.empty - Vector3(0.f, 0.f, 0.4f));
            EXPECT_LT(empty.r, 2.f * empty.g) << pose.what << on << ": no box there";
            EXPECT_NEAR(Luma(PixelAt(*frame, shadowOf(pose.empty))) / Luma(PixelAt(*frame, open)),
                        1.f, 0.05f)
                << pose.what << on;
        }
        // The view and the shadow map, one call each.
        EXPECT_EQ(renderer_->sceneStats().drawCalls, flat ? 4 : 3)
            << "ground, box and its shadow, and the shadows laid over";
    }
}

}  // namespace

namespace {

// A skinned surface that takes no shadow taps is lit wholly per vertex: it must look as the
// same surface drawn rigid, in its material's and its vertices' colours, with fog, on its
// front and, on a double-sided material, on its back.
TEST_F(SceneRenderTest, ASkinnedSurfaceIsLitAsTheSameSurfaceDrawnRigid) {
    BuildScene();
    for (sk::MeshRenderer* r : boxes) r->gameObject().SetActive(false);
    auto& light = *world.Find("Sun")->GetComponent<sk::Light>();
    light.fogDensity = 0.03f;
    light.fogColor = {0.7f, 0.75f, 0.8f, 1.f};
    const auto empty = Frame({});
    struct Case {
        const char* name;
        bool sphere;  // else a quad, seen from its back
        Color vertexColor;
    };
    for (const Case& c : {Case{"sphere", true, Color::White()},
                          Case{"tinted sphere", true, {0.4f, 0.9f, 0.6f, 1.f}},
                          Case{"back of a quad", false, {0.9f, 0.8f, 0.3f, 1.f}}}) {
        auto material = std::make_shared<sk::Material>("part", Color{0.6f, 0.3f, 0.8f, 1.f});
        material->doubleSided = !c.sphere;
        std::array<std::unique_ptr<sk::Texture>, 2> frames;
        for (const bool skinned : {false, true}) {
            sk::MeshBuilder b;
            b.SetColor(c.vertexColor);
            if (skinned) b.SetBone(0);
            if (c.sphere)
                b.AddSphere(Vector3(0.f), 0.8f, 16, 10);
            else  // facing +z, away from the camera
                b.AddQuad({-1.f, -1.f, 0.f}, {1.f, -1.f, 0.f}, {1.f, 1.f, 0.f}, {-1.f, 1.f, 0.f});
            auto& part = world.Create("Part");
            part.transform().SetPosition({0.f, 1.f, 0.f});
            part.transform().SetEulerAngles({0.f, c.sphere ? 0.f : 20.f, 0.f});
            auto& r = part.AddComponent<sk::MeshRenderer>(b.Build(), material);
            r.receiveShadows = false;
            if (skinned) r.bones.emplace_back(&part);
            frames[skinned] = Frame({});
            part.SetActive(false);
        }
        for (const Vector3& at :
             {Vector3(0.f, 1.f, -0.8f), Vector3(0.4f, 1.4f, -0.5f), Vector3(-0.5f, 0.6f, -0.4f)}) {
            const Color rigid = PixelAt(*frames[0], at), skinned = PixelAt(*frames[1], at);
            const Color behind = PixelAt(*empty, at);
            EXPECT_GT(std::fabs(rigid.r - behind.r) + std::fabs(rigid.b - behind.b), 0.1f)
                << c.name << ": the part is there";
            EXPECT_NEAR(skinned.r, rigid.r, 0.02f) << c.name;
            EXPECT_NEAR(skinned.g, rigid.g, 0.02f) << c.name;
            EXPECT_NEAR(skinned.b, rigid.b, 0.02f) << c.name;
        }
    }
}

// The coarser copies of a mesh take over by distance as seen through the
// lens (a narrower lens brings things nearer), scaled by the quality's
// lodDistanceScale, but not nearer than a level's nearest whatever that scale;
// copies that do not match the mesh are passed over.
// A threaded surface (a net) shows sharp threads and clear holes near, and far away or seen
// edge-on, where its cells shrink under a pixel, neither vanishes nor closes up into a sheet.
TEST_F(SceneRenderTest, ThreadedSurfacesShowSharpThreadsNearAndStayNetsFarAndEdgeOn) {
    auto& camObj = world.Create("Camera");
    camera = &camObj.AddComponent<sk::Camera>();
    camera->backgroundColor = kSky;
    auto& net = world.Create("Net");
    auto material = std::make_shared<sk::Material>("net", Color::White());
    material->unlit = true;
    material->doubleSided = true;
    material->alphaCutoff = 0.5f;
    material->threadWidth = 0.15f;
    constexpr float kSize = 2.f, kCells = 10.f;  // m, cells a side: 0.2 m cells
    material->mainTextureScale = {kCells, kCells};
    net.AddComponent<sk::MeshRenderer>(sk::Mesh::Quad(kSize, kSize), material);
    const auto isThread = [](const Color& c) { return Luma(c) > 0.8f; };
    struct Case {
        const char* name;
        float distance, yaw;  // m from the camera; degrees turned away from it
        float fewest, most;   // of the pixels over the net that show a thread
    };
    // Near, threads of 0.15 of a cell cover 1 - 0.85^2 of the net.
    for (const Case& c : {Case{"scene_net_near", 2.f, 0.f, 0.22f, 0.34f},
                          Case{"scene_net_far", 40.f, 0.f, 0.25f, 0.85f},
                          Case{"scene_net_edge_on", 3.f, 87.f, 0.25f, 0.85f}}) {
        net.transform().SetEulerAngles({0.f, c.yaw, 0.f});
        camObj.transform().SetPosition({0.f, 0.f, -c.distance});
        camObj.transform().LookAt(Vector3(0.f));
        auto image = Frame(c.name);
        // The pixels well inside the net's outline on screen.
        const float h = kSize * 0.4f;
        const Vector3 lo =
            camera->WorldToScreenPoint(net.transform().TransformPoint({-h, -h, 0.f}));
        const Vector3 hi = camera->WorldToScreenPoint(net.transform().TransformPoint({h, h, 0.f}));
        int threads = 0, all = 0;
        for (int y = static_cast<int>(std::min(lo.y, hi.y)); y < std::max(lo.y, hi.y); ++y)
            for (int x = static_cast<int>(std::min(lo.x, hi.x)); x < std::max(lo.x, hi.x); ++x) {
                ++all;
                threads += isThread(image->GetPixel(x, y));
            }
        ASSERT_GT(all, 20) << c.name;
        const float share = static_cast<float>(threads) / static_cast<float>(all);
        EXPECT_GE(share, c.fewest) << c.name;
        EXPECT_LE(share, c.most) << c.name;
        if (c.distance < 3.f) {
            // Sharp: a cell's middle shows what is behind, a thread's crossing the net's own
            // colour (a cell is 0.2 m, its corners on the threads).
            EXPECT_FALSE(isThread(PixelAt(*image, {0.1f, 0.1f, 0.f}))) << c.name;
            EXPECT_TRUE(isThread(PixelAt(*image, {0.2f, 0.2f, 0.f}))) << c.name;
        }
    }
}

// Painted lines are solid up close; farther off, thinner than a pixel, they are drawn a pixel
// wide and as much fainter, so each column gets its true width's worth of the line's light
// wherever the line falls between the rows: no break-up, no shimmer as the view moves.
TEST_F(SceneRenderTest, PaintedLinesAreSolidNearAndGiveTheirWidthsWorthOfLightFar) {
    auto& camObj = world.Create("Camera");
    camObj.transform().SetPosition({34.f, 4.f, -8.f});
    camObj.transform().LookAt({34.f, 0.f, 30.f});
    camera = &camObj.AddComponent<sk::Camera>();
    camera->backgroundColor = kSky;
    world.Create("Sun").transform().SetEulerAngles({50.f, 20.f, 0.f});
    world.Find("Sun")->AddComponent<sk::Light>();
    const auto flat = [&](const char* name, std::shared_ptr<sk::Mesh> mesh,
                          std::shared_ptr<sk::Material> material) -> sk::GameObject& {
        auto& o = world.Create(name);
        auto& r = o.AddComponent<sk::MeshRenderer>(std::move(mesh), std::move(material));
        r.flatGround = true;
        r.castShadows = false;
        return o;
    };
    flat("Ground", sk::Mesh::Plane(200.f, 200.f),
         std::make_shared<sk::Material>("grass", Color{0.2f, 0.5f, 0.2f, 1.f}))
        .transform()
        .SetPosition({34.f, 0.f, 50.f});
    auto paint = std::make_shared<sk::Material>("lines");
    paint->paintedLines = true;
    paint->doubleSided = true;
    flat("Lines", sk::MakePitchLines({}, sk::PitchPlacement{}), paint);
    auto image = Frame("scene_painted_lines");

    const float grass = Luma(PixelAt(*image, {30.f, 0.f, 3.f}));
    const float white = Luma(PixelAt(*image, {30.f, 0.f, 0.f}));  // the goal line, 9 m off
    ASSERT_GT(white, grass + 0.3f);
    // The penalty area's front, 25 m off: about a quarter of a pixel from edge to edge.
    constexpr float kFront = 16.5f, kHalf = 0.06f;
    for (const float x : {16.f, 20.f, 24.f, 44.f, 48.f, 52.f}) {
        const Vector3 nearEdge = camera->WorldToScreenPoint({x, 0.f, kFront - kHalf});
        const Vector3 farEdge = camera->WorldToScreenPoint({x, 0.f, kFront + kHalf});
        const float width = std::fabs(farEdge.y - nearEdge.y);
        ASSERT_LT(width, 0.5f) << x;
        const int column = static_cast<int>(nearEdge.x);
        const int row = static_cast<int>(0.5f * (nearEdge.y + farEdge.y));
        const float around = Luma(PixelAt(*image, {x, 0.f, kFront - 2.f}));
        float light = 0.f;  // in pixels' worth of the line's full light
        for (int y = row - 4; y <= row + 4; ++y)
            light += (Luma(image->GetPixel(column, y)) - around) / (white - grass);
        EXPECT_NEAR(light, width, 0.25f * width) << "x " << x;
    }
}

TEST_F(SceneRenderTest, CoarserMeshesTakeOverByDistanceThroughTheLens) {
    auto& camObj = world.Create("Camera");
    camera = &camObj.AddComponent<sk::Camera>();
    auto& obj = world.Create("Ball");
    auto& r = obj.AddComponent<sk::MeshRenderer>(sk::Mesh::Sphere(0.5f, 24, 16), shared);
    r.castShadows = false;
    sk::MeshBuilder b;  // two sub-meshes, unlike the sphere: never drawn
    b.AddBox(Vector3(0.f), Vector3(1.f));
    b.BeginSubMesh();
    b.AddBox(Vector3(2.f), Vector3(1.f));
    const auto twoParts = b.Build();
    r.coarserMeshes = {{sk::Mesh::Sphere(0.5f, 12, 8), 10.f},
                       {twoParts, 15.f},
                       {sk::Mesh::Sphere(0.5f, 6, 4), 20.f, 7.f}};
    const size_t full = r.mesh->triangleCount(), medium = r.coarserMeshes[0].mesh->triangleCount(),
                 far = r.coarserMeshes[2].mesh->triangleCount();
    struct Case {
        float distance, fov, scale;
        size_t triangles;
    };
    for (const Case& c :
         {Case{8.f, 60.f, 1.f, full}, Case{12.f, 60.f, 1.f, medium}, Case{17.f, 60.f, 1.f, medium},
          Case{25.f, 60.f, 1.f, far}, Case{25.f, 30.f, 1.f, medium}, Case{9.f, 60.f, 0.4f, far},
          Case{6.f, 60.f, 0.25f, medium}, Case{14.f, 30.f, 0.25f, medium}}) {
        camObj.transform().SetPosition({0.f, 0.f, -c.distance});
        camera->fieldOfView = c.fov;
        sk::RenderQuality quality;
        quality.lodDistanceScale = c.scale;
        sk::RenderQuality::SetCurrent(quality);
        Frame({});
        EXPECT_EQ(renderer_->sceneStats().triangles, c.triangles)
            << c.distance << " m, " << c.fov << " degrees, scale " << c.scale;
    }
    sk::RenderQuality::SetCurrent({});
}

}  // namespace

namespace {

// Billboards give way to their far stand-in on the same object at one distance through the
// lens, scaled by the quality's lodDistanceScale like the meshes' detail: never both, never
// neither. What stands behind the billboards only (drawn within that distance, on a child at
// the same place) goes with them.
TEST_F(SceneRenderTest, BillboardsGiveWayToTheirFarStandInByDistance) {
    auto& camObj = world.Create("Camera");
    camera = &camObj.AddComponent<sk::Camera>();
    auto& block = world.Create("Block");
    auto& crowd = block.AddComponent<sk::SpriteBillboards>();
    for (float x : {-1.f, 0.f, 1.f}) {
        sk::SpriteBillboards::Instance s;
        s.position = {x, -0.5f, 0.f};
        crowd.Add(s);
    }
    crowd.drawnWithin = 20.f;
    auto& card = block.AddComponent<sk::MeshRenderer>(sk::Mesh::Plane(3.f, 1.f), shared);
    card.castShadows = false;
    card.drawnBeyond = 20.f;
    auto& behind = block.AddChild("Behind").AddComponent<sk::MeshRenderer>(
        sk::Mesh::Box({1.f, 1.f, 1.f}), shared);
    behind.castShadows = false;
    behind.drawnWithin = 20.f;
    struct Case {
        float distance, fov, scale;
        bool billboards;
    };
    for (const Case& c : {Case{15.f, 60.f, 1.f, true}, Case{25.f, 60.f, 1.f, false},
                          Case{25.f, 30.f, 1.f, true}, Case{15.f, 60.f, 0.5f, false}}) {
        camObj.transform().SetPosition({0.f, 0.f, -c.distance});
        camObj.transform().LookAt({0.f, 0.f, 0.f});
        camera->fieldOfView = c.fov;
        sk::RenderQuality quality;
        quality.lodDistanceScale = c.scale;
        sk::RenderQuality::SetCurrent(quality);
        Frame({});
        const auto& stats = renderer_->sceneStats();
        EXPECT_EQ(stats.billboards, c.billboards ? 3u : 0u)
            << c.distance << " m, " << c.fov << " degrees, scale " << c.scale;
        EXPECT_EQ(stats.triangles,
                  c.billboards ? behind.mesh->triangleCount() : card.mesh->triangleCount())
            << c.distance << " m, " << c.fov << " degrees, scale " << c.scale;
    }
    sk::RenderQuality::SetCurrent({});
}

}  // namespace

namespace {

// A stack of upright cards up a slope, each card's hidden foot sliding up behind the card in
// front: from every eye the picture is the one the whole cards give (no hole, the texture
// where it was), and from in front of the stack far fewer pixels are rasterised.
class CardStackTest : public OffscreenGl {
  protected:
    static constexpr int kCards = 5;
    static constexpr float kTread = 0.8f, kRise = 0.42f, kHeight = 1.17f, kSides = 1.f;
    static constexpr float kHalfWidth = 3.f;  // m
    static constexpr int kTexels = 8;         // texel rows a card

    void SetUp() override {
        OffscreenGl::SetUp();
        if (IsSkipped()) return;
        auto& camObj = world.Create("Camera");
        camera = &camObj.AddComponent<sk::Camera>();
        camera->backgroundColor = {0.f, 0.f, 0.f, 1.f};
        // Every card its own hue, in bands of brightness up it: a foot slid without its
        // texture, or a hole, changes the picture.
        auto texture = std::make_shared<sk::Texture>(4, kCards * kTexels);
        texture->filter = sk::Texture::Filter::Nearest;
        for (int y = 0; y < texture->height(); ++y)
            for (int x = 0; x < 4; ++x) {
                const int card = y / kTexels;
                const float band = 0.4f + 0.6f * static_cast<float>(y % kTexels) / kTexels;
                texture->SetPixel(
                    x, y, {band * (card % 2), band * (card % 3 == 0), band * (card > 2), 1.f});
            }
        look = std::make_shared<sk::Material>("cards");
        look->unlit = true;
        look->mainTexture = texture;
        look->cardStack = {kHeight, 1.f / (kCards * kHeight), kSides};
        world.Create("Stack").AddComponent<sk::MeshRenderer>(StackMesh(), look).castShadows = false;
    }

    // Card r stands kTread behind card r - 1 and kRise higher, facing -z; its bottom corners
    // kSides in from the ends point at the top edge of the card in front.
    static std::shared_ptr<sk::Mesh> StackMesh() {
        std::vector<sk::Vertex> vertices;
        std::vector<uint32_t> indices;
        const float xs[] = {-kHalfWidth, -kHalfWidth + kSides, kHalfWidth - kSides, kHalfWidth};
        for (int r = 0; r < kCards; ++r) {
            const float z = r * kTread, y0 = r * kRise, y1 = y0 + kHeight;
            const float v0 = static_cast<float>(r) / kCards, v1 = (r + 1.f) / kCards;
            for (int k = 0; k < 3; ++k) {
                const auto first = static_cast<uint32_t>(vertices.size());
                auto corner = [&](float x, float y, float v, bool slides) {
                    sk::Vertex vertex;
                    vertex.position = {x, y, z};
                    vertex.normal =
                        slides ? Vector3(0.f, kHeight - kRise, -kTread) : Vector3(0.f, 0.f, -1.f);
                    vertex.uv = {(x + kHalfWidth) / (2.f * kHalfWidth), v};
                    vertices.push_back(vertex);
                };
                const bool middle = r > 0 && k == 1;
                corner(xs[k], y0, v0, middle);
                corner(xs[k], y1, v1, false);
                corner(xs[k + 1], y1, v1, false);
                corner(xs[k + 1], y0, v0, middle);
                for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
            }
        }
        return std::make_shared<sk::Mesh>(std::move(vertices), std::move(indices));
    }

    // The frame from `eye`, and the fragments it shaded where the driver counts them (0 if not).
    std::unique_ptr<sk::Texture> Draw(const Vector3& eye, uint64_t& fragments) {
        camera->transform().SetPosition(eye);
        camera->transform().LookAt({0.f, kCards * kRise * 0.5f + 0.5f, kCards * kTread * 0.5f});
        fragments = 0;
        if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return Frame({});
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
        auto image = Frame({});
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 count = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
        glDeleteQueries(1, &query);
        fragments = count;
        return image;
    }

    sk::Camera* camera = nullptr;
    std::shared_ptr<sk::Material> look;
};

TEST_F(CardStackTest, CardsSlideBehindTheOneInFrontWithoutChangingThePicture) {
    struct Case {
        Vector3 eye;
        const char* what;
        float most;  // of the pixels whole cards rasterise
    };
    for (const Case& c :
         {Case{{0.f, 0.5f, -14.f}, "below, face on", 0.8f},
          Case{{1.5f, 1.8f, -9.f}, "a little askew", 0.85f},
          Case{{0.f, 9.f, -10.f}, "from above", 1.f}, Case{{12.f, 1.f, -5.f}, "far askew", 1.f},
          Case{{0.f, 2.f, 0.5f}, "inside the stack", 1.f}}) {
        uint64_t stacked = 0, whole = 0;
        look->cardStack.height = kHeight;
        const auto slid = Draw(c.eye, stacked);
        look->cardStack.height = 0.f;
        const auto plain = Draw(c.eye, whole);
        int differ = 0, stack = 0;
        for (int y = 0; y < plain->height(); ++y)
            for (int x = 0; x < plain->width(); ++x) {
                const Color a = slid->GetPixel(x, y), b = plain->GetPixel(x, y);
                if (b.r + b.g + b.b > 0.f) ++stack;
                if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f)
                    ++differ;
            }
        EXPECT_GT(stack, 2000) << c.what;
        // A few pixels along the seams may take the neighbouring texel.
        EXPECT_LE(differ, stack / 200) << c.what;
        if (whole == 0) continue;  // the driver counts no fragments
        EXPECT_LE(static_cast<float>(stacked), c.most * static_cast<float>(whole)) << c.what;
    }
}

}  // namespace
