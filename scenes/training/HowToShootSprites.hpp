#pragma once

#include "platform/ui/Sprite.hpp"

namespace scenes {

// The pictures of the tutorial's illustration, one per step of the shot,
// drawn once per world and then found by name in its texture library:
// a finger held still on a corner of the goal with the aiming line from the
// ball, the finger held down with rings spreading under it, and the finger
// lifted with a tick. The power bar beside the last two is built from UI
// elements so that it can fill.
sk::Sprite HowToMarkSprite();
sk::Sprite HowToHoldSprite();
sk::Sprite HowToReleaseSprite();
// The power bar's three bands from the bottom (yellow, green, red) in the
// proportions of the real bar, for a filled image to reveal.
sk::Sprite HowToBandsSprite();

}  // namespace scenes
