#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/ColorUtil.hpp"
#include "scenes/AdCards.hpp"
#include "tools/ShippedTeams.hpp"

namespace {

// Every card's accent reads under its white call to action and shows on the dark card; a
// team card takes it from the team's flag, past a black or pale first band (Belgium's black).
TEST(AdCards, EveryAccentReadsAndATeamCardTakesItFromTheFlag) {
    const TeamAssetsResult teams = LoadShippedTeams();
    ASSERT_NE(teams.assets, nullptr) << teams.error;
    const auto cards = scenes::AdCards(*teams.assets);
    int teamCards = 0;
    for (const sk::ads::AdCard& card : cards) {
        SCOPED_TRACE(card.headline);
        const float l = sk::Luminance(card.accent);
        EXPECT_GE(l, scenes::kAccentDarkest);
        EXPECT_LE(l, scenes::kAccentLightest);
        if (!card.flag) continue;
        ++teamCards;
        const auto& colors = card.flag->colors;
        EXPECT_NE(std::find(colors.begin(), colors.end(), card.accent), colors.end());
    }
    EXPECT_GT(teamCards, 0);
}

}  // namespace
