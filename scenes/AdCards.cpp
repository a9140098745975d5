/*
 * Turns the team records into a list of advertisement cards and hands them to a local provider on
 * the world's advertising service. AdCards picks the teams that need a level to unlock, ranks them
 * by gem price and puts the dearest between fixed cards for the game's features, each team in an
 * accent taken from its flag. InstallAdProvider calls it once, so the cards show the prices and
 * levels as they stood at that moment.
 */
#include "scenes/AdCards.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/World.hpp"
#include "platform/render/ColorUtil.hpp"
#include "platform/services/Settings.hpp"
#include "platform/services/ads/AdService.hpp"
#include "platform/services/ads/LocalAdProvider.hpp"
#include "scenes/GameContent.hpp"
#include "state/TeamDataLoader.hpp"

namespace scenes {
namespace {

using sk::ads::AdCard;
using sk::ads::MaxAdContentRating;

// Team cards promote the shop's dearest teams, which a player saves gems for.
constexpr size_t kTeamCards = 4;

constexpr sk::Color kPitchGreen{0.12f, 0.50f, 0.24f, 1.f};
constexpr sk::Color kGold{0.86f, 0.66f, 0.12f, 1.f};
constexpr sk::Color kNight{0.22f, 0.20f, 0.55f, 1.f};
constexpr sk::Color kFlare{0.78f, 0.22f, 0.16f, 1.f};

// A team card takes the first colour of the team's flag that is in the accent's band.
sk::Color TeamAccent(const TeamsScriptable& team) {
    // Colours are tried in the flag's own order and both ends of the band count as inside, so the
    // first fit wins, not the best one.
    for (const sk::Color& c : team.flagImage.colors) {
        const float l = sk::Luminance(c);
        if (l >= kAccentDarkest && l <= kAccentLightest) return c;
    }
    // Reached when the flag has no colours or all lie outside the band, such as a flag of pure
    // black and pure white.
    return kGold;
}

}  // namespace

std::vector<AdCard> AdCards(const TeamAssets& teams) {
    // Pointers are sorted instead of records, so nothing is copied and the records keep their
    // order; they are used only inside this function.
    std::vector<const TeamsScriptable*> forSale;
    for (const TeamsScriptable& t : teams.records)
        if (t.openLevel > 0) forSale.push_back(&t);
    // Dearest first. The stable sort keeps teams of equal price in record order, so the same
    // records give the same cards: prices 50, 80, 80 come out as the second, third and first team.
    std::stable_sort(forSale.begin(), forSale.end(),
                     [](const auto* a, const auto* b) { return a->buyGems > b->buyGems; });

    std::vector<AdCard> cards;
    cards.push_back({"Learn the perfect penalty",
                     "Three steps in the training ground: mark your spot, hold still, release "
                     "in the green. Then hit every target.",
                     MaxAdContentRating::G, kPitchGreen, std::nullopt, "TRAINING IN THE MENU"});
    // With fewer than four teams for sale the list is just shorter; with none, the four fixed
    // cards remain.
    for (size_t i = 0; i < forSale.size() && i < kTeamCards; ++i) {
        const TeamsScriptable& t = *forSale[i];
        const sk::Color accent = TeamAccent(t);
        cards.push_back({"Lead " + t.flagName + " to the title",
                         "Reach level " + std::to_string(t.openLevel) +
                             " and unlock them in the "
                             "shop for " +
                             std::to_string(t.buyGems) + " gems.",
                         MaxAdContentRating::G, accent, t.flagImage, "OPEN THE TEAM SHOP"});
    }
    cards.push_back({"Build a winning squad",
                     "Spend your gems in the upgrade market: faster recovery, cheaper "
                     "massages, a team that stays hungry.",
                     MaxAdContentRating::PG, kGold, std::nullopt, "VISIT THE MARKET"});
    cards.push_back({"Manager mode",
                     "Watch both matches of your group unfold minute by minute, side by side, "
                     "and cheer your team's attacks on.",
                     MaxAdContentRating::T, kNight, std::nullopt, "PLAY THE GROUP STAGE"});
    cards.push_back({"Floodlit knock-out nights",
                     "Flares, fireworks and a roaring crowd: one kick sends you home or into "
                     "the final.",
                     MaxAdContentRating::MA, kFlare, std::nullopt, "START A TOURNAMENT"});
    return cards;
}

void InstallAdProvider(sk::World& world, const GameContent& content) {
    sk::ads::LocalAdProvider::Options options;
    options.loadsFail = sk::Settings::Current().adLoadsFail;
    // The provider receives the address of the content's screens, so the content must outlive it.
    sk::ads::AdService::Of(world).SetProvider(std::make_unique<sk::ads::LocalAdProvider>(
        AdCards(content.teams), options, &content.screens));
}

}  // namespace scenes
