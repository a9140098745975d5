#pragma once

#include "platform/core/World.hpp"

namespace scenes {

class GameContent;

// Registers every scene builder with the world. The builders refer to the
// run's content, which must outlive the world.
void RegisterAll(sk::World& world, GameContent& content);

}  // namespace scenes
