/*
 * Turns a flag description into a UI sprite, with the current world's TextureLibrary as a cache
 * under a key built from the description. A first request draws the picture and adds it; later
 * ones rebuild the sprite from the stored texture. FlagImage asks for its sprite in Awake.
 */
#include "platform/render/FlagSprite.hpp"

#include <string>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/render/TextureLibrary.hpp"
#include "platform/ui/Image.hpp"

namespace sk {

namespace {
// Names a flag by everything that shapes its picture, so each pattern is
// drawn once per world however often a panel asks for it.
void AppendColors(std::string& key, const std::vector<Color>& colors) {
    for (const Color& c : colors)
        key += ":" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Each kind of part has its own lead character, so two weights without a size and one weight with
// a size cannot give the same key.
std::string FlagKey(const FlagPattern& flag) {
    std::string key = "flag:" + std::to_string(static_cast<int>(flag.kind));
    AppendColors(key, flag.colors);
    for (float w : flag.weights) key += "/" + std::to_string(w);
    if (flag.size) key += "#" + std::to_string(*flag.size);
    if (flag.emblem) {
        key += "+" + std::to_string(static_cast<int>(flag.emblem->kind));
        AppendColors(key, flag.emblem->colors);
    }
    return key;
}
}  // namespace

Sprite FlagSprite(const FlagPattern& flag) {
    TextureLibrary& library = World::Current().GetSystem<TextureLibrary>();
    std::string key = FlagKey(flag);
    if (Texture* existing = library.Find(key)) {
        Sprite sprite;
        sprite.name = key;
        sprite.texture = existing->id();
        sprite.size = {static_cast<float>(existing->width()),
                       static_cast<float>(existing->height())};
        return sprite;
    }
    return library.Add(flag.MakeTexture(), std::move(key));
}

void FlagImage::Awake() {
    // Without an Image on the object, or with no flag set, nothing changes.
    if (auto* image = GetComponent<Image>(); image && flag) image->sprite = FlagSprite(*flag);
}

}  // namespace sk
