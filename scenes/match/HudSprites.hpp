#pragma once

#include "platform/ui/Sprite.hpp"

namespace scenes {

// White pictures for HUD graphics, tinted by the Image's colour. Each is
// drawn once per world and then found by name in its texture library.

// A soft-edged disc (kick markers, the timer plate).
sk::Sprite DiscSprite();
// A rounded rectangle for sliced panels and buttons: 12-unit corners at any size.
sk::Sprite PanelSprite();
// A football (white leather, dark patches) in colour, not tinted: the loading spinner.
sk::Sprite BallSprite();

}  // namespace scenes
