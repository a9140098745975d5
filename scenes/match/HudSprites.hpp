#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Sprite.hpp"

namespace sk {
class Texture;
}

namespace scenes {

// White pictures for HUD graphics, tinted by the Image's colour. Each is
// drawn once per world and then found by name in its texture library.

// The sprite of the current world's texture library named `name`, drawn by
// `draw` the first time it is asked for.
sk::Sprite LibrarySprite(const std::string& name,
                         const std::function<std::shared_ptr<sk::Texture>()>& draw);

// A soft-edged disc (a scored kick, the timer plate).
sk::Sprite DiscSprite();
// A ring of the disc's size: a kick still to come.
sk::Sprite RingSprite();
// A diagonal cross of the disc's size: a missed kick.
sk::Sprite CrossSprite();
// A rounded rectangle for sliced panels and buttons: 12-unit corners at any size.
sk::Sprite PanelSprite();
// A football (white leather, dark patches) in colour, not tinted: the loading spinner.
sk::Sprite BallSprite();

}  // namespace scenes
