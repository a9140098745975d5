#include "scenes/match/HudSprites.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/World.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/TextureLibrary.hpp"

namespace scenes {
namespace {

// The sprite of a texture this world's library made before under `name`.
std::optional<sk::Sprite> Made(sk::TextureLibrary& library, const std::string& name) {
    const sk::Texture* made = library.Find(name);
    if (!made) return std::nullopt;
    sk::Sprite sprite;
    sprite.name = name;
    sprite.texture = made->id();
    sprite.size = {static_cast<float>(made->width()), static_cast<float>(made->height())};
    return sprite;
}

// White texture whose alpha is coverage(x, y) at pixel centres; a known name
// returns the texture made before.
sk::Sprite WhiteMask(const std::string& name, int size,
                     const std::function<float(float, float)>& coverage) {
    return LibrarySprite(name, [&] {
        auto texture = std::make_shared<sk::Texture>(size, size, sk::Color::Clear());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.f, 1.f);
                texture->SetPixel(x, y, {1.f, 1.f, 1.f, a});
            }
        return texture;
    });
}

// Coverage of a shape whose signed distance (pixels, negative inside) is d,
// with a one-pixel soft edge.
float Coverage(float d) {
    return 0.5f - d;
}

}  // namespace

sk::Sprite LibrarySprite(const std::string& name,
                         const std::function<std::shared_ptr<sk::Texture>()>& draw) {
    sk::TextureLibrary& library = sk::World::Current().GetSystem<sk::TextureLibrary>();
    if (auto made = Made(library, name)) return *made;
    auto texture = draw();
    // Pictures on the screen: drawn at about their size, never tiled.
    texture->wrap = sk::Texture::Wrap::Clamp;
    texture->mipmaps = false;
    return library.Add(std::move(texture), name);
}

sk::Sprite DiscSprite() {
    constexpr int kSize = 64;
    constexpr float kRadius = kSize / 2.f - 1.f;
    return WhiteMask("hud/disc", kSize, [](float x, float y) {
        return Coverage(std::hypot(x - kSize / 2.f, y - kSize / 2.f) - kRadius);
    });
}

sk::Sprite RingSprite() {
    constexpr int kSize = 64;
    constexpr float kRadius = kSize / 2.f - 1.f;
    constexpr float kHalfWidth = 4.f;  // pixels: the ring's stroke is 8 of 64
    return WhiteMask("hud/ring", kSize, [](float x, float y) {
        const float r = std::hypot(x - kSize / 2.f, y - kSize / 2.f);
        return Coverage(std::abs(r - (kRadius - kHalfWidth)) - kHalfWidth);
    });
}

sk::Sprite CrossSprite() {
    constexpr int kSize = 64;
    constexpr float kHalfWidth = 6.f;                       // pixels: each bar is 12 of 64 wide
    constexpr float kArm = kSize / 2.f - 3.f - kHalfWidth;  // bar half-length before its round cap
    return WhiteMask("hud/cross", kSize, [](float x, float y) {
        // Rotate by 45 degrees so the bars lie along the axes of (u, v).
        const float dx = x - kSize / 2.f, dy = y - kSize / 2.f;
        const float u = std::abs(dx + dy) * 0.70710678f, v = std::abs(dx - dy) * 0.70710678f;
        // Distance to a segment of half-length kArm along each axis (a capsule), then the nearer.
        const float along = std::hypot(std::max(u - kArm, 0.f), v);
        const float across = std::hypot(std::max(v - kArm, 0.f), u);
        return Coverage(std::min(along, across) - kHalfWidth);
    });
}

sk::Sprite PanelSprite() {
    constexpr int kSize = 32;
    constexpr float kCorner = 12.f;  // pixels, also the slice border
    sk::Sprite sprite = WhiteMask("hud/panel", kSize, [](float x, float y) {
        // Distance to a square inset by the corner radius, minus the radius.
        const float qx = std::max(std::abs(x - kSize / 2.f) - (kSize / 2.f - kCorner), 0.f);
        const float qy = std::max(std::abs(y - kSize / 2.f) - (kSize / 2.f - kCorner), 0.f);
        return Coverage(std::hypot(qx, qy) - kCorner);
    });
    sprite.border = {kCorner, kCorner, kCorner, kCorner};
    return sprite;
}

sk::Sprite BallSprite() {
    constexpr int kSize = 128;
    constexpr float kCentre = kSize / 2.f;
    constexpr float kRadius = kCentre - 2.f;
    constexpr float kPatch = 0.30f * kRadius;  // pentagon circumradius
    constexpr float kRing = 0.78f * kRadius;   // where the outer patches sit
    constexpr float kDegrees = 3.14159265f / 180.f;
    sk::TextureLibrary& library = sk::World::Current().GetSystem<sk::TextureLibrary>();
    const std::string name = "hud/ball";
    if (auto made = Made(library, name)) return *made;
    // Inside a regular pentagon of circumradius r centred at (cx, cy), one corner at `turn`.
    const auto inPentagon = [](float x, float y, float cx, float cy, float r, float turn) {
        const float dx = x - cx, dy = y - cy;
        const float d = std::hypot(dx, dy);
        const float sector = 72.f * kDegrees;
        float a = std::atan2(dy, dx) - turn;
        a = std::fmod(std::fmod(a, sector) + sector, sector) - sector / 2.f;
        return d * std::cos(a) <= r * std::cos(sector / 2.f);
    };
    auto texture = std::make_shared<sk::Texture>(kSize, kSize, sk::Color::Clear());
    texture->wrap = sk::Texture::Wrap::Clamp;
    texture->mipmaps = false;
    const sk::Color leather{0.96f, 0.96f, 0.94f, 1.f};
    const sk::Color patch{0.08f, 0.09f, 0.12f, 1.f};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = std::hypot(px - kCentre, py - kCentre);
            const float alpha = std::clamp(kRadius + 0.5f - d, 0.f, 1.f);
            if (alpha <= 0.f) continue;
            bool dark = inPentagon(px, py, kCentre, kCentre, kPatch, 90.f * kDegrees);
            for (int k = 0; k < 5 && !dark; ++k) {
                const float a = (90.f + 36.f + 72.f * k) * kDegrees;
                dark = inPentagon(px, py, kCentre + kRing * std::cos(a),
                                  kCentre + kRing * std::sin(a), kPatch, a + 180.f * kDegrees);
            }
            // A thin dark rim keeps the ball round against a light cover.
            const bool rim = d > kRadius - 2.5f;
            sk::Color c = dark || rim ? patch : leather;
            c.a = alpha;
            texture->SetPixel(x, y, c);
        }
    return library.Add(std::move(texture), name);
}

}  // namespace scenes
