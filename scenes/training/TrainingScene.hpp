#pragma once

#include "platform/core/World.hpp"

namespace scenes {

class GameContent;

// The training ground (scene 3): pitch and goal with its net, the kicker
// with the training manager's marks, the training ball template, the
// targets in the goal mouth, the sound player, the kick view's camera and
// the tutorial and power HUD. World space as in the match: the penalty spot
// at the origin, the goal line at z = 11. Its templates and textures are made
// on first use and kept in `content`, which must outlive every world the
// builder is registered with; a session state must exist when it starts.
sk::World::SceneBuilder TrainingSceneBuilder(GameContent& content);

}  // namespace scenes
