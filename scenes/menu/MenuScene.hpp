#pragma once

#include <string>
#include <vector>

#include "platform/core/Prefab.hpp"
#include "platform/core/World.hpp"

namespace sk {
class ScreenLibrary;
}

namespace scenes {

class GameContent;

// The main menu (scene 0): the stadium behind the menu's controls, the team-choice, shop and
// settings panels, and the session state, which every load of the scene brings (a later copy
// reloads the saved tournament state and removes itself). Its templates (the age gate) are
// made here, once, and kept in `content`, which must outlive every world it is registered with.
sk::World::SceneBuilder MenuSceneBuilder(GameContent& content);

// The screen files the menu scene builds as it opens (the menu, its panels, the age gate, the
// titles list): what a launch to the menu reads before its first frame.
std::vector<std::string> MenuSceneScreenFiles();

// The rating prompt the match director shows after a decided match while it has not been
// answered; each answer closes it. `screens` must outlive the template.
sk::Prefab RateUsPrefab(const sk::ScreenLibrary& screens);

}  // namespace scenes
