#include "scenes/match/HudSprites.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/World.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/TextureLibrary.hpp"

namespace scenes {
namespace {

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
    if (sk::Texture* made = library.Find(name)) {
        sk::Sprite sprite;
        sprite.name = name;
        sprite.texture = made->id();
        sprite.size = {static_cast<float>(made->width()), static_cast<float>(made->height())};
        return sprite;
    }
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

}  // namespace scenes
