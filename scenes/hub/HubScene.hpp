#pragma once

#include "platform/core/World.hpp"

namespace scenes {

class GameContent;

// The career hub (scene 1): the hub's screens on one canvas, the tournament pages under it, and
// on its main object the hub's controller, the team list, the achievements reporter and the
// animator whose "NextRound" and "NoHak" triggers play the next-round banner and the no-ball
// shake. A session state must exist when the scene starts.
sk::World::SceneBuilder HubSceneBuilder(GameContent& content);

}  // namespace scenes
