#include "scenes/match/FigureBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/render/ColorUtil.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace scenes {
namespace {

using J = sk::HumanoidJoint;
using sk::Color;
using sk::Matrix4;
using sk::Vector3;

constexpr std::array<Color, 6> kSkinTones = {
    sk::ColorFromBytes(255, 219, 183), sk::ColorFromBytes(241, 194, 150),
    sk::ColorFromBytes(224, 172, 125), sk::ColorFromBytes(198, 134, 86),
    sk::ColorFromBytes(141, 85, 54),   sk::ColorFromBytes(96, 60, 38),
};
constexpr std::array<Color, 5> kHairColours = {
    sk::ColorFromBytes(25, 20, 18),  sk::ColorFromBytes(60, 40, 25),
    sk::ColorFromBytes(105, 70, 40), sk::ColorFromBytes(200, 160, 90),
    sk::ColorFromBytes(140, 70, 35),
};
// Keeper shirts: loud colours few outfield kits share.
constexpr std::array<Color, 6> kKeeperShirts = {
    sk::ColorFromBytes(150, 230, 30), sk::ColorFromBytes(255, 150, 0),
    sk::ColorFromBytes(0, 200, 210),  sk::ColorFromBytes(230, 40, 160),
    sk::ColorFromBytes(245, 230, 40), sk::ColorFromBytes(40, 40, 45),
};
// Squared RGB distance a keeper's shirt keeps from both colours of his team's kit.
constexpr float kKeeperShirtClearance = 0.35f;
constexpr Color kEyes = sk::ColorFromBytes(30, 25, 25);

// FNV-1a: the same look for a name on every machine and run.
uint32_t NameHash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// One white lit material for every figure: the colours are in the vertices.
const std::shared_ptr<sk::Material>& FigureMaterial() {
    static const auto m = [] {
        auto mat = std::make_shared<sk::Material>("Figure", Color::White());
        mat->smoothness = 0.15f;
        return mat;
    }();
    return m;
}

float Distance(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

Color Pick(const std::vector<Color>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return Color::White();
    return table[index];
}

// Dark on light cloth, white on dark cloth.
Color Contrast(const Color& cloth) {
    return Luminance(cloth) > 0.6f ? sk::ColorFromBytes(25, 25, 35) : Color::White();
}

void SkinAndHair(FigureLook& look, std::string_view name) {
    const uint32_t h = NameHash(name);
    const size_t tone = h % kSkinTones.size();
    look.skin = kSkinTones[tone];
    // Dark hair on darker skin: fair hair there reads as a hat at this size.
    look.hair = tone >= 4 ? kHairColours[0] : kHairColours[(h / 7) % kHairColours.size()];
}

// The figure's meshes as they are built: every part in its joint's space,
// tagged with that joint as its bone, so the whole figure draws in one call
// however the animator bends it. Each part is built at four levels, for the
// full, medium, low and far distances of FigureDetail, each with as few sides
// as keep its outline within kOutlineError pixels of the true curve where
// that level first draws: the eyes, ears, nose and hands get few even in
// full, as the software renderer shades every triangle in blocks of 4x4
// pixels however few it covers. The far level is the silhouette alone: limbs
// as open tubes (their ends lie inside the next part), no trims, numbers,
// eyes, ears or nose. A fifth level casts every figure's shadow: the far one
// with as few sides as the sun's map needs, each limb's parts one tube, without
// the hair; a figure is a few texels wide in that map. The
// line-up's 22 figures are most of the scene's triangles, in the view and in
// the shadow map alike, and the software renderer sets up and bins each on
// the thread that draws. A Body builds one level: each level's mesh is made
// when it is first drawn (most figures never come near enough for the full
// one) and made again after the renderer let its copy go.
enum class Level { Full, Medium, Low, Far, Shadow };

class Body {
  public:
    Body(Level level, const FigureDetail& detail) : level_(level) {
        const float nearest[] = {kNearest, detail.mediumDistance, detail.lowDistance,
                                 detail.farDistance};
        pixelsPerMetre_ = level == Level::Shadow ? kShadowTexelsPerMetre
                                                 : PixelsPerMetre(nearest[static_cast<int>(level)]);
    }
    // Whether this level only casts the shadow.
    bool shadow() const { return level_ == Level::Shadow; }
    // Parts added from here on hang on joint j.
    void On(J j) {
        EndTube();
        b_.SetBone(static_cast<uint8_t>(j));
    }
    void Ellipsoid(const Vector3& centre, const Vector3& radii, const Color& c) {
        const float largest = std::max({radii.x, radii.y, radii.z});
        const int sides = Sides(largest, kFewestSphereSides, kMostSphereSides);
        // Rings from pole to pole: about five for every eight sides around.
        const int rings = std::max(3, (sides * 5 + 4) / 8);
        const Vector3 size = shadow()
                                 ? radii * Vector3(ShadowWidening(sides), ShadowWidening(2 * rings),
                                                   ShadowWidening(sides))
                                 : radii;
        Start(glm::scale(glm::translate(Matrix4(1.f), centre), size), c);
        if (outline() && largest < kTinyRadius) return;
        b_.AddSphere(Vector3(0.f), 1.f, sides, rings);
    }
    // A capsule along y from yTop down to yBottom (caps reach r beyond both).
    void Limb(float yTop, float yBottom, float r, const Color& c) {
        if (shadow()) {
            // The limb's parts on one joint (sleeve and arm, shorts and thigh) as one tube.
            if (tube_.r > 0.f) {
                tube_ = {std::max(tube_.yTop, yTop), std::min(tube_.yBottom, yBottom),
                         std::max(tube_.r, r)};
            } else {
                tube_ = {yTop, yBottom, r};
            }
            return;
        }
        Start(Matrix4(1.f), c);
        if (outline()) {
            Tube(yTop, yBottom, r);
            return;
        }
        b_.AddCapsule({0.f, 0.5f * (yTop + yBottom), 0.f}, r, (yTop - yBottom) + 2.f * r,
                      Sides(r, kFewestLimbSides, kMostLimbSides));
    }
    void Band(float y, float r, float h, const Color& c) {
        Start(Matrix4(1.f), c);
        if (!outline())
            b_.AddCylinder({0.f, y, 0.f}, r, h, Sides(r, kFewestLimbSides, kMostLimbSides));
    }
    void Box(const Vector3& centre, const Vector3& size, const Color& c) {
        Start(Matrix4(1.f), c);
        if (!outline()) b_.AddBox(centre, size);
    }
    std::shared_ptr<sk::Mesh> Build() {
        EndTube();
        return b_.Build();
    }

  private:
    struct TubeSpan {
        float yTop = 0.f, yBottom = 0.f, r = 0.f;  // r 0: none
    };
    // The silhouette alone: the far level and the shadow's.
    bool outline() const { return level_ == Level::Far || level_ == Level::Shadow; }
    // A limb's outline: an open cylinder from half its radius beyond yTop to as far beyond
    // yBottom; its ends lie inside the next parts (shoulder, hand, hips, boot).
    void Tube(float yTop, float yBottom, float r) {
        const int sides = Sides(r, kFewestTubeSides, kMostLimbSides);
        b_.AddCylinder({0.f, 0.5f * (yTop + yBottom), 0.f},
                       shadow() ? r * ShadowWidening(sides) : r, (yTop - yBottom) + r, sides,
                       false);
    }
    // A polygon of n corners on a circle is narrower than the circle on average (a square by
    // a tenth): what the shadow's few sides grow by so that it casts as wide as the part.
    static float ShadowWidening(int n) {
        const float step = glm::pi<float>() / static_cast<float>(n);
        return step / std::sin(step);
    }
    // Adds the shadow's pending tube, if any.
    void EndTube() {
        if (tube_.r <= 0.f) return;
        b_.SetTransform(Matrix4(1.f));
        Tube(tube_.yTop, tube_.yBottom, tube_.r);
        tube_ = {};
    }

    static constexpr float kTinyRadius = 0.035f;  // m: eyes, ears and nose
    // The nearest a camera comes to a figure (m through a 60-degree lens): the
    // kick view's shooter stands about 2.5 m away.
    static constexpr float kNearest = 1.5f;
    // Pixels an outline may fall inside the true curve at its level's nearest.
    static constexpr float kOutlineError = 1.25f;
    static constexpr int kFewestSphereSides = 4, kMostSphereSides = 16;
    static constexpr int kFewestLimbSides = 6, kMostLimbSides = 14;
    // An open tube's outline at a few pixels wide (the far level's limbs are 3 to 6).
    static constexpr int kFewestTubeSides = 4;
    // The sun's map: 1024 texels over about 90 m in the match, 40 m in training.
    static constexpr float kShadowTexelsPerMetre = 25.f;

    // Pixels a metre spans `distance` m away (no nearer than kNearest), across a
    // 720-pixel picture through a 60-degree lens.
    static float PixelsPerMetre(float distance) {
        return 720.f / (2.f * std::max(distance, kNearest) * std::tan(glm::radians(30.f)));
    }
    // Sides of a round part of `radius` m: a chord of an arc of radius R
    // pixels over 1/n of the turn bulges R (1 - cos(pi / n)) inside it.
    int Sides(float radius, int fewest, int most) const {
        const float r = radius * pixelsPerMetre_;
        if (r <= kOutlineError) return fewest;
        const float n = glm::pi<float>() / std::acos(1.f - kOutlineError / r);
        return std::clamp(static_cast<int>(std::ceil(n)), fewest, most);
    }

    void Start(const Matrix4& transform, const Color& c) {
        EndTube();
        b_.SetTransform(transform);
        b_.SetColor(c);
    }

    Level level_;
    float pixelsPerMetre_;
    sk::MeshBuilder b_;
    TubeSpan tube_;
};

// Seven-segment digit on the shirt's back (seen from behind, +x is the
// viewer's right). Segments a..g: top, upper right, lower right, bottom,
// lower left, upper left, middle.
void Digit(Body& p, int digit, float x, float y, float z, const Color& c) {
    static constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                              0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    constexpr float w = 0.07f, h = 0.13f, t = 0.018f, d = 0.012f;
    const struct {
        float cx, cy;
        bool horizontal;
    } seg[7] = {{0, h / 2, true},  {w / 2, h / 4, false},   {w / 2, -h / 4, false},
                {0, -h / 2, true}, {-w / 2, -h / 4, false}, {-w / 2, h / 4, false},
                {0, 0, true}};
    for (int s = 0; s < 7; ++s) {
        if (!(kSegments[digit] >> s & 1)) continue;
        const Vector3 size = seg[s].horizontal ? Vector3(w, t, d) : Vector3(t, h / 2, d);
        p.Box({x + seg[s].cx, y + seg[s].cy, z}, size, c);
    }
}

void Torso(Body& body, const FigureLook& look) {
    body.On(J::Hips);
    body.Ellipsoid({0.f, -0.04f, 0.f}, {0.18f, 0.12f, 0.12f}, look.shorts);

    body.On(J::Spine);
    body.Ellipsoid({0.f, 0.1f, 0.f}, {0.18f, 0.17f, 0.115f}, look.shirt);

    body.On(J::Chest);
    body.Ellipsoid({0.f, 0.09f, 0.f}, {0.2f, 0.18f, 0.12f}, look.shirt);
    for (float side : {-1.f, 1.f})
        body.Ellipsoid({side * 0.165f, 0.17f, 0.f}, {0.068f, 0.062f, 0.068f}, look.shirt);
    body.Band(0.235f, 0.058f, 0.03f, look.trim);
    if (look.number > 0) {
        const int n = look.number % 100;
        const float z = -0.124f;
        if (n >= 10) {
            Digit(body, n / 10, -0.047f, 0.1f, z, look.trim);
            Digit(body, n % 10, 0.047f, 0.1f, z, look.trim);
        } else {
            Digit(body, n, 0.f, 0.1f, z, look.trim);
        }
    }

    body.On(J::Neck);
    body.Band(0.04f, 0.05f, 0.11f, look.skin);

    body.On(J::Head);
    body.Ellipsoid({0.f, 0.1f, 0.01f}, {0.095f, 0.115f, 0.105f}, look.skin);
    // The hair lies mostly inside the head.
    if (!body.shadow()) body.Ellipsoid({0.f, 0.135f, -0.012f}, {0.1f, 0.09f, 0.105f}, look.hair);
    for (float side : {-1.f, 1.f}) {
        body.Ellipsoid({side * 0.034f, 0.11f, 0.1f}, {0.013f, 0.013f, 0.01f}, kEyes);
        body.Ellipsoid({side * 0.095f, 0.1f, 0.f}, {0.015f, 0.03f, 0.02f}, look.skin);
    }
    body.Ellipsoid({0.f, 0.082f, 0.112f}, {0.015f, 0.026f, 0.02f}, look.skin);
}

void Arms(Body& body, const FigureLook& look) {
    for (bool left : {true, false}) {
        body.On(left ? J::LeftUpperArm : J::RightUpperArm);
        if (look.keeper) {
            body.Limb(-0.02f, -0.27f, 0.056f, look.shirt);
        } else {
            body.Limb(-0.02f, -0.12f, 0.056f, look.shirt);
            body.Band(-0.15f, 0.058f, 0.02f, look.trim);
            body.Limb(-0.14f, -0.28f, 0.046f, look.skin);
        }

        body.On(left ? J::LeftLowerArm : J::RightLowerArm);
        body.Limb(-0.01f, -0.24f, look.keeper ? 0.048f : 0.042f,
                  look.keeper ? look.shirt : look.skin);
        if (look.keeper) body.Band(-0.23f, 0.05f, 0.03f, look.trim);

        body.On(left ? J::LeftHand : J::RightHand);
        if (look.keeper) {
            body.Ellipsoid({0.f, -0.08f, 0.f}, {0.042f, 0.095f, 0.068f}, look.gloves);
            body.Band(-0.01f, 0.047f, 0.04f, look.trim);
        } else {
            body.Ellipsoid({0.f, -0.07f, 0.f}, {0.026f, 0.07f, 0.045f}, look.skin);
        }
    }
}

void Legs(Body& body, const FigureLook& look) {
    for (bool left : {true, false}) {
        body.On(left ? J::LeftUpperLeg : J::RightUpperLeg);
        body.Limb(0.f, -0.16f, 0.088f, look.shorts);
        body.Limb(-0.16f, -0.4f, 0.077f, look.skin);

        body.On(left ? J::LeftLowerLeg : J::RightLowerLeg);
        body.Limb(0.f, -0.1f, 0.062f, look.skin);
        body.Limb(-0.12f, -0.38f, 0.063f, look.socks);
        body.Band(-0.1f, 0.062f, 0.03f, look.trim);

        body.On(left ? J::LeftFoot : J::RightFoot);
        body.Ellipsoid({0.f, -0.035f, 0.05f}, {0.05f, 0.045f, 0.135f}, look.boots);
    }
}

}  // namespace

FigureLook OutfieldLook(const std::vector<Color>& fanColors, int fanColor1, int fanColor2,
                        std::string_view playerName) {
    FigureLook look;
    look.shirt = Pick(fanColors, fanColor1);
    look.shorts = Pick(fanColors, fanColor2);
    if (Distance(look.shirt, look.shorts) < 0.05f) look.shorts = Contrast(look.shirt);
    look.socks = look.shirt;
    look.trim = Contrast(look.shirt);
    SkinAndHair(look, playerName);
    return look;
}

FigureLook KeeperLook(const std::vector<Color>& fanColors, int fanColor1, int fanColor2,
                      std::string_view playerName) {
    const Color shirt = Pick(fanColors, fanColor1), shorts = Pick(fanColors, fanColor2);
    FigureLook look;
    look.keeper = true;
    // Any shirt well clear of the team's kit will do; the keeper's name picks
    // among them, so teams with like colours rarely send out like keepers.
    std::vector<Color> clear;
    float best = -1.f;
    for (const Color& c : kKeeperShirts) {
        const float d = std::min(Distance(c, shirt), Distance(c, shorts));
        if (d >= kKeeperShirtClearance) clear.push_back(c);
        if (d > best) {
            best = d;
            look.shirt = c;
        }
    }
    if (!clear.empty()) look.shirt = clear[NameHash(playerName) % clear.size()];
    look.shorts = Luminance(look.shirt) > 0.3f ? sk::ColorFromBytes(30, 30, 35)
                                               : sk::ColorFromBytes(200, 200, 205);
    look.socks = look.shirt;
    look.trim = Contrast(look.shirt);
    look.gloves = Luminance(look.shirt) > 0.5f ? sk::ColorFromBytes(240, 240, 240)
                                               : sk::ColorFromBytes(250, 210, 40);
    SkinAndHair(look, playerName);
    return look;
}

sk::HumanoidJoints BuildFigure(sk::GameObject& root, const FigureLook& look,
                               const FigureDetail& detail) {
    const sk::HumanoidJoints joints = sk::HumanoidRig::Build(root);
    const auto mesh = [&look, &detail](Level level) {
        return sk::Mesh::MadeOnUse([look, detail, level] {
            Body body(level, detail);
            Torso(body, look);
            Arms(body, look);
            Legs(body, look);
            return body.Build();
        });
    };
    // One renderer on the root, its bones the joints in HumanoidJoint order.
    auto& r = root.AddComponent<sk::MeshRenderer>(mesh(Level::Full), FigureMaterial());
    r.coarserMeshes = {{mesh(Level::Medium), detail.mediumDistance},
                       {mesh(Level::Low), detail.lowDistance},
                       {mesh(Level::Far), detail.farDistance, detail.farNearest}};
    r.shadowMesh = mesh(Level::Shadow);
    // Spheres, capsules, capped cylinders and boxes; the outline levels' open tubes end inside
    // other parts, so the sun never sees into them.
    r.closedMesh = true;
    // The sun's shadows on a figure (an arm's on its side, a neighbour's on
    // its legs) are a few pixels of any view, yet its thousands of small
    // triangles make each of its pixels cost the most to shade: it casts
    // only.
    r.receiveShadows = false;
    for (sk::Transform* j : joints.joints) r.bones.emplace_back(j ? &j->gameObject() : nullptr);
    return joints;
}

}  // namespace scenes
