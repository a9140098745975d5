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

// The lightness band of a card's accent: it fills the call to action under white words and
// stripes the dark card, so neither black nor a pale colour will do.
constexpr float kAccentDarkest = 0.05f;
constexpr float kAccentLightest = 0.7f;

// Installs the local provider with those cards, drawn from the content's screens, on the
// world's advertising service; the settings file can make its loads fail.
void InstallAdProvider(sk::World& world, const GameContent& content);

}  // namespace scenes
