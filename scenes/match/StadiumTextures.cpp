#include "scenes/match/StadiumTextures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Rect.hpp"
#include "platform/render/ColorUtil.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/TextLayout.hpp"

namespace scenes {
namespace {

using sk::Color;
using sk::Vector2;

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t)) - radius;
}

float Box(Vector2 p, Vector2 centre, Vector2 half, float round) {
    const Vector2 d = glm::abs(p - centre) - half + Vector2(round);
    return glm::length(glm::max(d, Vector2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - round;
}

Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The arms of one pose: shoulder to hand, in frame units (x 0..1, y 0..1 up).
struct Arm {
    Vector2 shoulder, hand;
};
struct Pose {
    Arm left, right;
    bool scarf;
};

constexpr Color kShirt{0.93f, 0.93f, 0.93f, 1.f};
constexpr Color kSkin{0.62f, 0.47f, 0.38f, 1.f};
constexpr Color kHair{0.14f, 0.1f, 0.08f, 1.f};
constexpr Color kTrousers{0.17f, 0.17f, 0.2f, 1.f};

const std::array<Pose, kSupporterFrames>& Poses() {
    static const std::array<Pose, kSupporterFrames> poses{{
        {{{0.3f, 0.66f}, {0.2f, 0.4f}}, {{0.7f, 0.66f}, {0.8f, 0.4f}}, false},
        {{{0.3f, 0.68f}, {0.14f, 0.97f}}, {{0.7f, 0.68f}, {0.86f, 0.97f}}, false},
        {{{0.3f, 0.68f}, {0.18f, 0.95f}}, {{0.7f, 0.68f}, {0.82f, 0.95f}}, true},
        {{{0.3f, 0.66f}, {0.47f, 0.55f}}, {{0.7f, 0.66f}, {0.53f, 0.55f}}, false},
    }};
    return poses;
}

// Colour of one pose at p; alpha 0 outside the figure.
Color SupporterAt(const Pose& pose, Vector2 p) {
    const float px = 1.f / 32.f;  // one texel across
    // Cylindrical shading across the torso, darker toward the hips.
    const float across = std::clamp((p.x - 0.5f) / 0.26f, -1.f, 1.f);
    const float light = (0.72f + 0.28f * std::sqrt(1.f - across * across)) *
                        (0.8f + 0.2f * std::clamp((p.y - 0.33f) / 0.4f, 0.f, 1.f));
    if (glm::length(p - Vector2(0.5f, 0.82f)) < 0.105f) {
        return p.y > 0.85f ? kHair : Shade(kSkin, 0.85f + 0.15f * light);
    }
    if (pose.scarf) {
        // Held overhead between the hands: stripes that take the tint in two shades.
        if (Box(p, {0.5f, 0.95f}, {0.32f, 0.035f}, 0.01f) < 0.f) {
            const bool band = static_cast<int>((p.x - 0.18f) / (2.5f * px)) % 2 == 0;
            return band ? Color{0.95f, 0.95f, 0.95f, 1.f} : Color{0.55f, 0.55f, 0.55f, 1.f};
        }
    }
    for (const Arm& arm : {pose.left, pose.right}) {
        if (glm::length(p - arm.hand) < 0.045f) return Shade(kSkin, 0.9f);
        if (Capsule(p, arm.shoulder, arm.hand, 0.055f) < 0.f) return Shade(kShirt, 0.8f);
    }
    if (Box(p, {0.5f, 0.53f}, {0.24f, 0.2f}, 0.06f) < 0.f) return Shade(kShirt, light);
    if (Box(p, {0.5f, 0.18f}, {0.19f, 0.17f}, 0.03f) < 0.f)
        return Shade(kTrousers, 0.8f + 0.2f * light);
    return Color::Clear();
}

// The face the stadium is lettered in, read afresh for each texture: it and its atlases (a
// megabyte at the big screen's size) go once the texture is painted, and textures painted on
// different threads never share one (a font's atlases are not safe to make from two at once).
std::shared_ptr<sk::Font> LetteringFont() {
    return sk::Font::Load(sk::Font::FindFile("DejaVuSans-Bold.ttf"));
}

// Letters `text` into the image, centred in `box` (pixels, y up), blended over it; nothing
// without a font.
void PaintText(sk::Texture& image, sk::Font* font, std::string_view text, int pixelHeight,
               const sk::Rect& box, const Color& ink) {
    if (!font) return;
    const sk::Font::Atlas& atlas = font->AtlasFor(pixelHeight);
    std::vector<sk::GlyphQuad> quads;
    sk::LayoutText(*font, text, pixelHeight, box, sk::TextAnchor::MiddleCenter, false, quads);
    for (const sk::GlyphQuad& q : quads) {
        const Vector2 size = q.max - q.min;
        if (size.x <= 0.f || size.y <= 0.f) continue;
        for (int y = static_cast<int>(q.min.y); y < static_cast<int>(std::ceil(q.max.y)); ++y)
            for (int x = static_cast<int>(q.min.x); x < static_cast<int>(std::ceil(q.max.x)); ++x) {
                if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
                const Vector2 t = (Vector2(x + 0.5f, y + 0.5f) - q.min) / size;
                const Vector2 uv = q.uvMin + (q.uvMax - q.uvMin) * t;
                const float cover = atlas.texture->Sample(uv.x, uv.y).a;
                if (cover <= 0.f) continue;
                image.SetPixel(x, y, sk::LerpColor(image.GetPixel(x, y), ink, cover));
            }
    }
}

struct AdPanel {
    const char* text;
    Color background, ink;
};

}  // namespace

sk::Vector2 SupporterFrameShare(int frame) {
    static const std::array<Vector2, kSupporterFrames> shares = [] {
        // Scanned at a 64th of the box, a texel and a half of the atlas's margin round it.
        constexpr int kScan = 64;
        constexpr float kMargin = 1.5f / 32.f;
        std::array<Vector2, kSupporterFrames> out{};
        for (int f = 0; f < kSupporterFrames; ++f) {
            float halfWidth = 0.f, top = 0.f;
            for (int y = 0; y < kScan; ++y)
                for (int x = 0; x < kScan; ++x) {
                    const Vector2 p((x + 0.5f) / kScan, (y + 0.5f) / kScan);
                    if (SupporterAt(Poses()[static_cast<size_t>(f)], p).a <= 0.f) continue;
                    halfWidth = std::max(halfWidth, std::fabs(p.x - 0.5f));
                    top = std::max(top, p.y);
                }
            out[static_cast<size_t>(f)] = {
                std::min(kSupporterFrameShare, 2.f * (halfWidth + kMargin)),
                std::min(1.f, top + kMargin)};
        }
        return out;
    }();
    return shares[static_cast<size_t>(std::clamp(frame, 0, kSupporterFrames - 1))];
}

std::shared_ptr<sk::Texture> MakeSupporterAtlas() {
    // 32 texels across the whole figure's width, of which the widest frame keeps the middle;
    // a narrower pose's frame spreads its own share over as many.
    constexpr int kFrameW = 26, kFrameH = 64, kSamples = 3;
    static_assert(kFrameW == static_cast<int>(32 * kSupporterFrameShare));
    auto atlas = std::make_shared<sk::Texture>(kFrameW * kSupporterFrames, kFrameH, Color::Clear());
    atlas->name = "supporters";
    atlas->wrap = sk::Texture::Wrap::Clamp;
    for (int f = 0; f < kSupporterFrames; ++f) {
        const Vector2 share = SupporterFrameShare(f);
        for (int y = 0; y < kFrameH; ++y)
            for (int x = 0; x < kFrameW; ++x) {
                // A few samples per texel: soft edges that the cut-out keeps round.
                Color sum = Color::Clear();
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const Vector2 p(
                            0.5f + ((x + (sx + 0.5f) / kSamples) / kFrameW - 0.5f) * share.x,
                            (y + (sy + 0.5f) / kSamples) / kFrameH * share.y);
                        const Color c = SupporterAt(Poses()[f], p);
                        sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a,
                               sum.a + c.a};
                    }
                if (sum.a <= 0.f) continue;
                const float n = kSamples * kSamples;
                atlas->SetPixel(f * kFrameW + x, y,
                                {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n});
            }
    }
    return atlas;
}

std::shared_ptr<sk::Texture> MakeAdBoardAtlas() {
    constexpr int kW = 512, kRowH = 64;
    static const std::array<AdPanel, kAdPanels> panels{{
        {"SPOTKICK", {0.05f, 0.22f, 0.6f, 1.f}, {1.f, 1.f, 1.f, 1.f}},
        {"TOP CORNER", {0.95f, 0.78f, 0.1f, 1.f}, {0.08f, 0.08f, 0.1f, 1.f}},
        {"NET & POST", {0.75f, 0.08f, 0.1f, 1.f}, {1.f, 1.f, 1.f, 1.f}},
        {"PENALTY TV", {0.08f, 0.08f, 0.1f, 1.f}, {0.3f, 0.95f, 0.45f, 1.f}},
    }};
    auto atlas = std::make_shared<sk::Texture>(kW, kRowH * kAdPanels);
    atlas->name = "ad boards";
    atlas->wrap = sk::Texture::Wrap::Clamp;
    const std::shared_ptr<sk::Font> font = LetteringFont();
    for (int i = 0; i < kAdPanels; ++i) {
        const int y0 = (kAdPanels - 1 - i) * kRowH;  // row 0 at the top
        for (int y = 0; y < kRowH; ++y)
            for (int x = 0; x < kW; ++x) {
                // A lighter band along the top edge, as lit LED panels show.
                const float k = y > kRowH - 6 ? 1.15f : 1.f;
                const Color& b = panels[i].background;
                atlas->SetPixel(
                    x, y0 + y,
                    {std::min(1.f, b.r * k), std::min(1.f, b.g * k), std::min(1.f, b.b * k), 1.f});
            }
        PaintText(*atlas, font.get(), panels[i].text, 44,
                  {0.f, static_cast<float>(y0), static_cast<float>(kW), static_cast<float>(kRowH)},
                  panels[i].ink);
    }
    return atlas;
}

std::shared_ptr<sk::Texture> MakeLetteredPanel(std::string_view text, const Color& background,
                                               const Color& ink, int width, int height) {
    auto panel = std::make_shared<sk::Texture>(width, height, background);
    panel->name = std::string(text);
    panel->wrap = sk::Texture::Wrap::Clamp;
    PaintText(*panel, LetteringFont().get(), text, std::clamp(height * 3 / 5, 4, 256),
              {0.f, 0.f, static_cast<float>(width), static_cast<float>(height)}, ink);
    return panel;
}

sk::PitchLook PitchLookFor(int look) {
    sk::PitchLook p;
    switch (look) {
        case 0:
            p.mowing = sk::PitchLook::Mowing::Stripes;
            break;
        case 1:
            p.mowing = sk::PitchLook::Mowing::Checks;
            p.light = {0.31f, 0.58f, 0.25f, 1.f};
            p.dark = {0.25f, 0.49f, 0.21f, 1.f};
            p.seed = 7;
            break;
        default:
            p.mowing = sk::PitchLook::Mowing::Lanes;
            p.light = {0.35f, 0.6f, 0.22f, 1.f};
            p.dark = {0.28f, 0.5f, 0.18f, 1.f};
            p.bandMetres = 4.25f;  // sixteen lanes across
            p.seed = 13;
            break;
    }
    return p;
}

sk::PitchLook SurroundLookFor(int look) {
    sk::PitchLook p = PitchLookFor(look);
    p.mowing = sk::PitchLook::Mowing::Plain;
    p.light = Shade(p.dark, 0.885f);
    p.grain = 0.07f;
    p.seed += 31;
    return p;
}

std::shared_ptr<sk::Texture> MakeSurroundTexture(int look) {
    const sk::PitchLook p = SurroundLookFor(look);
    auto tex = sk::MakeNoiseTexture(64, 8, Shade(p.light, 1.f - p.grain),
                                    Shade(p.light, 1.f + p.grain), p.seed);
    tex->name = "surround grass";
    return tex;
}

}  // namespace scenes
