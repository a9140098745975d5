#pragma once

#include <vector>

#include "platform/services/ads/AdTypes.hpp"

namespace sk {
class World;
}

struct TeamAssets;

namespace scenes {

class GameContent;

// The game's own advertisements for the local provider: teams to unlock in the shop, the
// career's features and the training, each with its content rating.
std::vector<sk::ads::AdCard> AdCards(const TeamAssets& teams);

// Installs the local provider with those cards, drawn from the content's screens, on the
// world's advertising service; the settings file can make its loads fail.
void InstallAdProvider(sk::World& world, const GameContent& content);

}  // namespace scenes
