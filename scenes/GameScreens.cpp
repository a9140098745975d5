/*
 * Maps the sprite names used in screen files to the functions that make the pictures, and loads
 * the game's screens with that table, counting a load as good only when the check of declared
 * names passes too.
 */
#include "scenes/GameScreens.hpp"

#include "scenes/match/HudSprites.hpp"
#include "scenes/training/HowToShootSprites.hpp"

namespace scenes {

sk::SpriteTable GameSprites() {
    return {{"panel", PanelSprite},
            {"disc", DiscSprite},
            {"ring", RingSprite},
            {"cross", CrossSprite},
            {"ball", BallSprite},
            {"howto/mark", HowToMarkSprite},
            {"howto/hold", HowToHoldSprite},
            {"howto/release", HowToReleaseSprite},
            {"howto/bands", HowToBandsSprite}};
}

bool LoadGameScreens(const std::filesystem::path& assetDir, sk::ScreenLibrary& screens,
                     std::string& error, const std::vector<std::string>& first) {
    if (!screens.Load(assetDir / "ui", GameSprites(), error, first)) return false;
    // CheckAll reports success as an empty string, so error is left empty whenever this returns
    // true.
    error = screens.CheckAll();
    return error.empty();
}

}  // namespace scenes
