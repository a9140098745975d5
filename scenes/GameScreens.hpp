#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/ScreenLibrary.hpp"
#include "platform/ui/UiTheme.hpp"

namespace scenes {

// The pictures screen files may name in "sprite": "panel" (a rounded
// rectangle for sliced plates and buttons), "disc" and "ball" (a football).
sk::SpriteTable GameSprites();

// Reads the screens of <assetDir>/ui with the game's sprites and checks every
// declared screen name. False with `error` naming the file and element. With
// `first`, only those files are read now (see ScreenLibrary::Load).
bool LoadGameScreens(const std::filesystem::path& assetDir, sk::ScreenLibrary& screens,
                     std::string& error, const std::vector<std::string>& first = {});

}  // namespace scenes
