#include "scenes/match/FigureBuilder.hpp"

#include <algorithm>
#include <array>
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

float Distance(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

float Luminance(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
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

// Shapes in one joint's space (limbs hang along -y, the figure faces +z).
// Each piece is built twice: in full for close views and coarse (about a
// quarter of the triangles) for far figures and their shadows; the line-up's
// 22 figures are most of the scene's vertex work.
class Piece {
  public:
    void Ellipsoid(const Vector3& centre, const Vector3& radii, const Color& c) {
        Start(glm::scale(glm::translate(Matrix4(1.f), centre), radii), c);
        b_.AddSphere(Vector3(0.f), 1.f, 16, 10);
        low_.AddSphere(Vector3(0.f), 1.f, 8, 6);
    }
    // A capsule along y from yTop down to yBottom (caps reach r beyond both).
    void Limb(float yTop, float yBottom, float r, const Color& c) {
        Start(Matrix4(1.f), c);
        const Vector3 centre{0.f, 0.5f * (yTop + yBottom), 0.f};
        b_.AddCapsule(centre, r, (yTop - yBottom) + 2.f * r, 14);
        low_.AddCapsule(centre, r, (yTop - yBottom) + 2.f * r, 8);
    }
    void Band(float y, float r, float h, const Color& c) {
        Start(Matrix4(1.f), c);
        b_.AddCylinder({0.f, y, 0.f}, r, h, 14);
        low_.AddCylinder({0.f, y, 0.f}, r, h, 8);
    }
    void Box(const Vector3& centre, const Vector3& size, const Color& c) {
        Start(Matrix4(1.f), c);
        b_.AddBox(centre, size);
        low_.AddBox(centre, size);
    }
    void AttachTo(sk::Transform& joint) const {
        auto& r = joint.gameObject().AddComponent<sk::MeshRenderer>(b_.Build(), Material());
        r.lowDetailMesh = low_.Build();
        r.lowDetailDistance = kLowDetailDistance;
    }

  private:
    // One white lit material for every figure: the colours are in the vertices.
    static const std::shared_ptr<sk::Material>& Material() {
        static const auto m = [] {
            auto mat = std::make_shared<sk::Material>("Figure", Color::White());
            mat->smoothness = 0.15f;
            return mat;
        }();
        return m;
    }
    // m through a 60-degree lens: a figure there is about a sixth of a
    // 720-pixel picture's height, its chest some 25 pixels across.
    static constexpr float kLowDetailDistance = 10.f;

    void Start(const Matrix4& transform, const Color& c) {
        for (sk::MeshBuilder* b : {&b_, &low_}) {
            b->SetTransform(transform);
            b->SetColor(c);
        }
    }

    sk::MeshBuilder b_, low_;
};

// Seven-segment digit on the shirt's back (seen from behind, +x is the
// viewer's right). Segments a..g: top, upper right, lower right, bottom,
// lower left, upper left, middle.
void Digit(Piece& p, int digit, float x, float y, float z, const Color& c) {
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

void Torso(const sk::HumanoidJoints& j, const FigureLook& look) {
    Piece hips;
    hips.Ellipsoid({0.f, -0.04f, 0.f}, {0.18f, 0.12f, 0.12f}, look.shorts);
    hips.AttachTo(*j[J::Hips]);

    Piece belly;
    belly.Ellipsoid({0.f, 0.1f, 0.f}, {0.18f, 0.17f, 0.115f}, look.shirt);
    belly.AttachTo(*j[J::Spine]);

    Piece chest;
    chest.Ellipsoid({0.f, 0.09f, 0.f}, {0.2f, 0.18f, 0.12f}, look.shirt);
    for (float side : {-1.f, 1.f})
        chest.Ellipsoid({side * 0.165f, 0.17f, 0.f}, {0.068f, 0.062f, 0.068f}, look.shirt);
    chest.Band(0.235f, 0.058f, 0.03f, look.trim);
    if (look.number > 0) {
        const int n = look.number % 100;
        const float z = -0.124f;
        if (n >= 10) {
            Digit(chest, n / 10, -0.047f, 0.1f, z, look.trim);
            Digit(chest, n % 10, 0.047f, 0.1f, z, look.trim);
        } else {
            Digit(chest, n, 0.f, 0.1f, z, look.trim);
        }
    }
    chest.AttachTo(*j[J::Chest]);

    Piece neck;
    neck.Band(0.04f, 0.05f, 0.11f, look.skin);
    neck.AttachTo(*j[J::Neck]);

    Piece head;
    head.Ellipsoid({0.f, 0.1f, 0.01f}, {0.095f, 0.115f, 0.105f}, look.skin);
    head.Ellipsoid({0.f, 0.135f, -0.012f}, {0.1f, 0.09f, 0.105f}, look.hair);
    for (float side : {-1.f, 1.f}) {
        head.Ellipsoid({side * 0.034f, 0.11f, 0.1f}, {0.013f, 0.013f, 0.01f}, kEyes);
        head.Ellipsoid({side * 0.095f, 0.1f, 0.f}, {0.015f, 0.03f, 0.02f}, look.skin);
    }
    head.Ellipsoid({0.f, 0.082f, 0.112f}, {0.015f, 0.026f, 0.02f}, look.skin);
    head.AttachTo(*j[J::Head]);
}

void Arms(const sk::HumanoidJoints& j, const FigureLook& look) {
    for (bool left : {true, false}) {
        Piece upper;
        if (look.keeper) {
            upper.Limb(-0.02f, -0.27f, 0.056f, look.shirt);
        } else {
            upper.Limb(-0.02f, -0.12f, 0.056f, look.shirt);
            upper.Band(-0.15f, 0.058f, 0.02f, look.trim);
            upper.Limb(-0.14f, -0.28f, 0.046f, look.skin);
        }
        upper.AttachTo(*j[left ? J::LeftUpperArm : J::RightUpperArm]);

        Piece lower;
        lower.Limb(-0.01f, -0.24f, look.keeper ? 0.048f : 0.042f,
                   look.keeper ? look.shirt : look.skin);
        if (look.keeper) lower.Band(-0.23f, 0.05f, 0.03f, look.trim);
        lower.AttachTo(*j[left ? J::LeftLowerArm : J::RightLowerArm]);

        Piece hand;
        if (look.keeper) {
            hand.Ellipsoid({0.f, -0.08f, 0.f}, {0.042f, 0.095f, 0.068f}, look.gloves);
            hand.Band(-0.01f, 0.047f, 0.04f, look.trim);
        } else {
            hand.Ellipsoid({0.f, -0.07f, 0.f}, {0.026f, 0.07f, 0.045f}, look.skin);
        }
        hand.AttachTo(*j[left ? J::LeftHand : J::RightHand]);
    }
}

void Legs(const sk::HumanoidJoints& j, const FigureLook& look) {
    for (bool left : {true, false}) {
        Piece upper;
        upper.Limb(0.f, -0.16f, 0.088f, look.shorts);
        upper.Limb(-0.16f, -0.4f, 0.077f, look.skin);
        upper.AttachTo(*j[left ? J::LeftUpperLeg : J::RightUpperLeg]);

        Piece lower;
        lower.Limb(0.f, -0.1f, 0.062f, look.skin);
        lower.Limb(-0.12f, -0.38f, 0.063f, look.socks);
        lower.Band(-0.1f, 0.062f, 0.03f, look.trim);
        lower.AttachTo(*j[left ? J::LeftLowerLeg : J::RightLowerLeg]);

        Piece foot;
        foot.Ellipsoid({0.f, -0.035f, 0.05f}, {0.05f, 0.045f, 0.135f}, look.boots);
        foot.AttachTo(*j[left ? J::LeftFoot : J::RightFoot]);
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

sk::HumanoidJoints BuildFigure(sk::GameObject& root, const FigureLook& look) {
    const sk::HumanoidJoints joints = sk::HumanoidRig::Build(root);
    Torso(joints, look);
    Arms(joints, look);
    Legs(joints, look);
    return joints;
}

}  // namespace scenes
