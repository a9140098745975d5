/*
 * Checks how the hub moves through the rounds of a tournament, numbered 0 to 8: round names and
 * pages, the next opponent, what opening resets or reloads, the match-day panel, and how a team
 * outside the play-offs passes them. Tests for later rounds set up the session, save it and then
 * open the hub, because opening there reloads the file. The call logs of the fakes show which page
 * the hub addressed and in what mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "career/HubFixture.hpp"
#include "career/RoundTable.hpp"
#include "tournament/GroupsScriptable.hpp"

namespace {

TEST(RoundTableTest, NamesAndPagesOfEveryRound) {
    struct Case {
        int round;
        const char* name;
        TourPage page;
    };
    // The rows sit on the edges of the ranges: the page changes between rounds 1 and 2 and between
    // 4 and 5. Rounds outside 0 to 8 have no name but still get the nearest page, so -1 gives the
    // play-offs and 9 and 12 the round of 16.
    const Case cases[] = {
        {-1, "", TourPage::Playoffs},
        {0, "Play-offs Round 1", TourPage::Playoffs},
        {1, "Play-offs Round 2", TourPage::Playoffs},
        {2, "Group Stage Round 1", TourPage::Groups},
        {3, "Group Stage Round 2", TourPage::Groups},
        {4, "Group Stage Round 3", TourPage::Groups},
        {5, "Round of 16", TourPage::RoundOf16},
        {6, "Quarter Finals", TourPage::RoundOf16},
        {7, "Semi-Finals", TourPage::RoundOf16},
        {8, "Final", TourPage::RoundOf16},
        {9, "", TourPage::RoundOf16},
        {12, "", TourPage::RoundOf16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundName(c.round), c.name) << c.round;
        EXPECT_EQ(PageFor(c.round), c.page) << c.round;
    }
}

class HubRoundsTest : public HubFixture {};

// The opponent shown when the hub opens at each round, from the list the round takes it from.
TEST_F(HubRoundsTest, NextOpponentOfEachRoundComesFromItsList) {
    struct Case {
        int round;
        int user;
        int expected;  // -1: "?" (a play-off team not in the list)
    };
    // Neighbours in a list form a pair: in round 6, team 9 is at index 2 of roundOneWinners and
    // meets team 2 at index 3. The values -2 to -4 are codes for group opponents, looked up below
    // in the user's record.
    const Case cases[] = {
        {0, 14, 11}, {0, 11, 14}, {0, 1, 21},   // play-off bracket pairs
        {1, 4, 16},  {1, 16, 4},                // roundOneWinners
        {2, 33, -2}, {3, 33, -3}, {4, 33, -4},  // groupOppos[0..2]
        {5, 9, 20},  {6, 9, 2},   {7, 9, 26},   // groupWinners, roundOneWinners, roundTwoWinners
        {8, 9, 30},  {8, 30, 9},                // finalTeams
        {5, 19, -1},                            // a play-off team without a pairing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.round) + " user " + std::to_string(c.user));
        Reset();
        gm->selectedCountry = c.user;
        gm->currentRound = c.round;
        groups.roundOneWinners = {4, 16, 9, 2, 5, 6, 7, 8};
        groups.roundTwoWinners = {9, 26, 3, 4};
        // The user takes the first slot in either final, so the opponent is read from index 1.
        groups.finalTeams =
            c.user == 30 ? std::array<std::int32_t, 2>{30, 9} : std::array<std::int32_t, 2>{9, 30};
        groups.groupWinners = {9, 20, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
        gm->Save();  // the hub reloads the file at every round but 0
        BuildHub();
        int expected = c.expected;
        // Turns -2, -3 and -4 into the indices 0, 1 and 2: for -4, 4 - 2 = 2, the third group
        // match. The code -1 is left alone for the check that follows.
        if (expected <= -2) expected = User().groupOppos[static_cast<size_t>(-expected - 2)];
        if (expected == -1) {
            EXPECT_EQ(hub->nextOpponentText->text, "?");
            EXPECT_EQ(hub->nextOpOv->text, "0");
        } else {
            EXPECT_EQ(hub->nextOpponentText->text, Team(expected).flagName);
            EXPECT_EQ(hub->nextOpOv->text, std::to_string(Team(expected).overall));
        }
        EXPECT_EQ(hub->roundName->text, RoundName(c.round));
    }
}

TEST_F(HubRoundsTest, NextOpponentFinderAtEvenAndOddIndicesAndForUnknownPairings) {
    gm->selectedCountry = 33;  // a group team: no play-off pairing
    BuildHub();
    const std::string shown = hub->nextOpponentText->text;
    // Pins the starting label, so that changes below can be put down to NextOpponentFinder().
    ASSERT_EQ(shown, Team(User().groupOppos[0]).flagName);
    struct Case {
        std::vector<std::int32_t> list;
        std::string expected;
    };
    // The rows run on one hub and in this order: the last expects Team(7) because the third left
    // it on the label. In the third, taking the later 33 at index 2 would give team 8 instead.
    const Case cases[] = {
        {{1, 2, 3, 4, 33, 6}, Team(6).flagName},  // index 4 meets 5
        {{1, 2, 3, 4, 6, 33}, Team(6).flagName},  // index 5 meets 4
        {{33, 7, 33, 8}, Team(7).flagName},       // the first hit counts
        {{1, 2, 3, 4}, Team(7).flagName},         // not in the list: a group team keeps the last
    };
    for (const Case& c : cases) {
        hub->NextOpponentFinder(c.list);
        EXPECT_EQ(hub->nextOpponentText->text, c.expected);
    }
    // The user's team decides whether an unknown pairing keeps the old label or shows a question
    // mark, so this half needs a hub opened for a play-off team.
    Reset();
    gm->selectedCountry = 1;  // a play-off team
    BuildHub();
    hub->NextOpponentFinder(std::vector<std::int32_t>{2, 3});
    EXPECT_EQ(hub->nextOpponentText->text, "?");
    EXPECT_EQ(hub->nextOpOv->text, "0");
}

TEST_F(HubRoundsTest, ANewTournamentRestsEveryTeamDrawsTheGroupsAndSaves) {
    // Values planted to prove that opening at round 0 overwrites them. They need no save
    // beforehand, since that round does not reload.
    Team(5).tired = 90;
    Team(5).motivation = 10;
    groups.grp[2][3] = 99;
    groups.groupWinners[0] = 7;
    gm->selectedCountry = 33;
    BuildHub();
    for (TeamsScriptable* t : teams.teams) {
        EXPECT_EQ(t->tired, 50);
        EXPECT_EQ(t->motivation, 50);
    }
    EXPECT_EQ(groups.grp, GroupsScriptable::startingGroups);
    EXPECT_EQ(groups.groupWinners[0], 0);
    EXPECT_EQ(hub->nextOpponentText->text, Team(User().groupOppos[0]).flagName);
    EXPECT_EQ(hub->roundName->text, "Play-offs Round 1");
}

TEST_F(HubRoundsTest, OpeningOutsideAMatchReloadsTheSaveAndTheGroupScoresOnlyInRounds2To7) {
    // The rounds on either side of each limit: 1 and 2 at the start, 7 and 8 at the end.
    for (int round : {1, 2, 7, 8}) {
        SCOPED_TRACE(round);
        Reset();
        gm->selectedCountry = 33;
        gm->currentRound = round;
        // Ties row 0 of the scores to team 33. Its last value, 7, is looked for in the team's own
        // record below.
        groups.groupTeamsSort[0] = 33;
        groups.groupScores[0] = {3, 2, 1, 0, 5, 1, 4, 7};
        gm->cash = 777;
        // Tiredness is saved with the session but checked in the team record, so the reload also
        // has to carry it across.
        gm->tired = 20;
        gm->Save();
        gm->cash = 1;  // not saved: the reload takes it back
        BuildHub();
        EXPECT_EQ(gm->cash, 777);
        EXPECT_EQ(User().tired, 20);
        const bool copied = round >= 2 && round <= 7;
        EXPECT_EQ(User().groupScores[7], copied ? 7 : 0);
    }
}

// The player's name stands on the first side and "COM" on the second, over the user's team
// and its opponent, in whichever order the page passes the pair.
TEST_F(HubRoundsTest, MatchDayLabelsTheSecondSideComWhicheverTeamsArePassed) {
    gm->selectedCountry = 9;
    gm->teamName = "Lions";
    BuildHub();
    // Team 9 is the user's. The second pair passes it last and still expects it on the first side.
    for (const auto& [first, second] : {std::pair{9, 20}, std::pair{20, 9}}) {
        SCOPED_TRACE(std::to_string(first) + " " + std::to_string(second));
        hub->MatchDay(first, second);
        EXPECT_EQ(hub->mDT1PN->text, "Lions");
        EXPECT_EQ(hub->mDT2PN->text, "COM");
        EXPECT_EQ(hub->mDT1T->text, Team(9).flagName);
        EXPECT_EQ(hub->mDT2T->text, Team(20).flagName);
    }
    hub->MatchDay(20, 9);
    EXPECT_TRUE(hub->matchDay->activeSelf());
    // Play: the session gets the user's team first, saves and loads the match.
    User().tired = 61;
    // Here tiredness goes the other way, from the team record into the session, so 61 has to
    // arrive in gm.
    hub->PlayMatchButton();
    EXPECT_EQ(gm->playingTeam1, 9);
    EXPECT_EQ(gm->playingTeam2, 20);
    EXPECT_EQ(gm->tired, 61);
}

TEST_F(HubRoundsTest, NonPlayoffTeamsByRound) {
    struct Case {
        int round;
        int roundAfter;
        bool eliminated;
        bool playoffsViewOnly;  // the play-off page no longer offers a round to play
    };
    // Team 33 has no play-off match, so rounds 0 and 1 simply move on, while from round 2 the
    // number stays as it is. Of the rounds listed, 5 is the one that eliminates it.
    const Case cases[] = {{0, 1, false, false}, {1, 2, false, true}, {2, 2, false, false},
                          {4, 4, false, false}, {5, 5, true, false}, {6, 6, false, false},
                          {9, 9, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        Reset();
        gm->selectedCountry = 33;
        gm->currentRound = c.round;
        gm->Save();
        BuildHub();
        // Read after the hub has opened, to show that passing a round this way brings no reward
        // and uses no ball.
        const int cash = gm->cash, exp = gm->exp;
        const bool hak1 = gm->hak1;
        // Drops what opening the hub logged, so the search below sees the calls made by
        // NonPlayoffTeams() alone.
        playoffsPage->calls.clear();
        hub->NonPlayoffTeams();
        EXPECT_EQ(gm->currentRound, c.roundAfter);
        EXPECT_EQ(hub->eliminated->activeSelf(), c.eliminated);
        EXPECT_EQ(gm->continueTour, !c.eliminated);
        EXPECT_EQ(gm->cash, cash);
        EXPECT_EQ(gm->exp, exp);
        EXPECT_EQ(gm->hak1, hak1);
        const auto& calls = playoffsPage->calls;
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "IsItMenu(true)") != calls.end(),
                  c.playoffsViewOnly);
        if (c.round == 1) {
            // Leaving round 1 begins the group stage, so the sorted list must already start with
            // the first drawn team.
            EXPECT_EQ(groups.groupTeamsSort[0], groups.grp[0][0]);
            EXPECT_EQ(playoffsPage->calls.back(), "InitWinners");
        }
    }
}

TEST_F(HubRoundsTest, TheNextRoundOpensThePageOfTheRoundForPlayAndTheViewControlOnlyForViewing) {
    gm->selectedCountry = 33;
    gm->currentRound = 3;
    gm->Save();
    BuildHub();
    // The flag is handed on to the page: false opens it for play, true for viewing.
    hub->OpenToursPage(false);
    EXPECT_TRUE(hub->groups->activeInHierarchy());
    EXPECT_FALSE(hub->playoffs->activeSelf());
    EXPECT_EQ(groupsPage->calls.back(), "OpenGroups(false)");
    // Changed in the session alone, which is enough because OpenToursPage() goes by the round at
    // the time of the call.
    gm->currentRound = 6;
    hub->OpenToursPage(true);
    EXPECT_TRUE(hub->roundOf16->activeInHierarchy());
    EXPECT_EQ(knockoutPage->calls.back(), "IsItMenu(true)");
}

TEST_F(HubRoundsTest, OpenManagerModeHandsEachMatchToItsView) {
    BuildHub();
    // The two halves differ, so the test fails if the views receive each other's values.
    hub->OpenManagerMode(1, 2, 3, 0, 4, 5, 1, 1);
    EXPECT_TRUE(hub->managerMode->activeSelf());
    EXPECT_EQ(managerMatches[0]->got, (std::array<int, 4>{1, 2, 3, 0}));
    EXPECT_EQ(managerMatches[1]->got, (std::array<int, 4>{4, 5, 1, 1}));
}

}  // namespace
