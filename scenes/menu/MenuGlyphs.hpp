#pragma once

namespace sk {
class ScreenLibrary;
}

namespace scenes {

// Bakes the glyphs of the menu's first screen (the menu and, on a first start, the age gate
// over it) at the sizes a window of `width` x `height` pixels draws them: the game does it on
// its loading thread while the window opens, so that the first frame does not wait for them.
void BakeMenuGlyphs(const sk::ScreenLibrary& screens, int width, int height);

}  // namespace scenes
