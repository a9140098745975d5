/*
 * Checks which achievements the Achs component reports for a given career state. The tests write
 * values straight into the session's game manager or team list, let the hub's component run its
 * check, and compare what reached the recording achievement service. The two larger tests compare
 * ordered vectors, so the order of reporting is part of what they test. The hub must be built
 * before a check, because the component is fetched from it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "career/HubFixture.hpp"
#include "platform/services/Settings.hpp"

namespace {

class AchsTest : public HubFixture {
  protected:
    // Reported names for what the session holds now (ids are the placeholders of the shipped
    // settings, so the names are looked up back).
    std::vector<std::string> Check() {
        // The recorder keeps adding to its list, so without this clear a check would also show the
        // reports of the one before.
        achievements->reported.clear();
        hub->GetComponent<Achs>()->AchsControl();
        std::vector<std::string> names;
        const sk::Settings& settings = sk::Settings::Current();
        // Names come out in the order of the reports. An id that matches no known name is dropped,
        // and an id shared by two names would yield both.
        for (const std::string& id : achievements->reported)
            for (std::string_view name : sk::Settings::kAchievementNames)
                if (settings.AchievementId(name) == id) names.emplace_back(name);
        return names;
    }
};

// The rows share one hub, and a condition that still holds is reported again, so the first match
// is expected in row after row.
TEST_F(AchsTest, EachRowReportsWhileItsConditionHolds) {
    struct Case {
        const char* what;
        int round;
        bool continueTour;
        bool championed;
        int playedGames;
        std::array<int, 6> levels;
        std::vector<std::string> expected;
    };
    const std::array<int, 6> none{};
    // The round is the one after the last match played, and continueTour tells whether the team is
    // still in. Round 6 with the tour going on reports the quarter-finals; round 6 without it
    // means the team lost just before them; round 7 without it still reports them. Level 1 in one
    // upgrade counts as a thing, level 3 as a full column.
    const Case cases[] = {
        {"nothing yet", 0, true, false, 0, none, {}},
        {"a first match", 1, true, false, 1, none, {"achievement_first_match"}},
        {"won the round of 16",
         6,
         true,
         false,
         6,
         none,
         {"achievement_first_match", "achievement_quarter_finals"}},
        {"out in the round of 16", 6, false, false, 6, none, {"achievement_first_match"}},
        {"out in the quarter-final",
         7,
         false,
         false,
         7,
         none,
         {"achievement_first_match", "achievement_quarter_finals"}},
        {"in the final",
         8,
         true,
         false,
         8,
         none,
         {"achievement_first_match", "achievement_quarter_finals", "achievement_semi_finals",
          "achievement_final"}},
        {"lost the final",
         9,
         false,
         false,
         9,
         none,
         {"achievement_first_match", "achievement_quarter_finals", "achievement_semi_finals",
          "achievement_final"}},
        {"won the final",
         9,
         false,
         true,
         10,
         none,
         {"achievement_first_match", "achievement_quarter_finals", "achievement_semi_finals",
          "achievement_final", "achievement_champione", "achievement_play_10_match"}},
        {"one upgrade", 0, true, false, 0, {1, 0, 0, 0, 0, 0}, {"achievement_upgrade_1_thing"}},
        {"one column",
         0,
         true,
         false,
         0,
         {3, 0, 0, 0, 0, 0},
         {"achievement_upgrade_1_thing", "achievement_upgrade_1_column"}},
        {"everything",
         0,
         true,
         false,
         100,
         {3, 3, 3, 3, 3, 3},
         {"achievement_first_match", "achievement_upgrade_1_thing", "achievement_upgrade_1_column",
          "achievement_upgrade_all", "achievement_play_10_match", "achievement_play_100_match"}},
    };
    // A first launch also reports achievement_game_on, which would add a name to the expected
    // lists.
    gm->firstTime = false;
    BuildHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm->currentRound = c.round;
        gm->continueTour = c.continueTour;
        gm->championed = c.championed;
        gm->playedGames = c.playedGames;
        // The levels array holds the three mot upgrades first and then the three tir ones, in the
        // order up, cost, down.
        gm->motUpLvl = c.levels[0];
        gm->motCostLvl = c.levels[1];
        gm->motDownLvl = c.levels[2];
        gm->tirUpLvl = c.levels[3];
        gm->tirCostLvl = c.levels[4];
        gm->tirDownLvl = c.levels[5];
        EXPECT_EQ(Check(), c.expected);
    }
}

TEST_F(AchsTest, TeamUnlocksReportAtTheNextCheckInTheHub) {
    gm->firstTime = false;
    BuildHub();
    EXPECT_EQ(Check(), std::vector<std::string>{});
    const std::pair<int, const char*> unlocks[] = {
        {24, "achievement_open_portugal"},   {26, "achievement_open_russia"},
        {30, "achievement_open_spain"},      {10, "achievement_open_france"},
        {12, "achievement_open_germany"},    {7, "achievement_open_denmark"},
        {20, "achievement_open_netherland"}, {6, "achievement_open_czech_republic"},
        {17, "achievement_open_italy"},
    };
    for (auto [team, name] : unlocks) {
        // Closing the teams first leaves one open per row; otherwise the names of earlier rows
        // would be reported again.
        for (TeamsScriptable* t : teams.teams) t->isOpened = false;
        Team(team).isOpened = true;
        EXPECT_EQ(Check(), std::vector<std::string>{name}) << team;
    }
    for (TeamsScriptable* t : teams.teams) t->isOpened = false;
    Team(0).isOpened = true;  // not one of the nine
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

TEST_F(AchsTest, AFirstLaunchReportsGameOnWhenTheHubOpensAndNothingWhileSignedOut) {
    ASSERT_TRUE(gm->firstTime);  // no save existed
    BuildHub();
    Frames(1);  // the reporter checks before its first frame
    EXPECT_EQ(
        achievements->reported,
        std::vector<std::string>{sk::Settings::Current().AchievementId("achievement_game_on")});
    // Signing out after the hub has opened shows that the check itself looks at the sign-in state.
    // ShowAch still passes the request for the list on.
    achievements->signedIn = false;
    EXPECT_EQ(Check(), std::vector<std::string>{});
    hub->GetComponent<Achs>()->ShowAch();
    EXPECT_EQ(achievements->listShown, 1);
}

// Starts at round 5, one short of the round 6 that reports the quarter-finals in the table above,
// so the report depends on the button settling the won match first.
TEST_F(AchsTest, ContinuingAfterTheRoundOf16ReportsTheQuarterFinals) {
    gm->firstTime = false;
    gm->selectedCountry = 9;
    gm->currentRound = 5;
    gm->matchResult = 1;
    gm->afterGame = true;
    BuildHub();
    Frames(1);
    // Drops what opening the hub reported, so the id looked for below can only come from the
    // button.
    achievements->reported.clear();
    hub->AfterMatchButton();
    const std::string id = sk::Settings::Current().AchievementId("achievement_quarter_finals");
    // Searches instead of comparing the whole list, since other conditions may hold at the same
    // time.
    EXPECT_NE(std::find(achievements->reported.begin(), achievements->reported.end(), id),
              achievements->reported.end());
}

}  // namespace
