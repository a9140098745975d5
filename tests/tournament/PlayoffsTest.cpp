/*
 * Tests the knock-out pages: pressing OK simulates the other matches of the round and passes the
 * user's match to the hub, and skipping simulates that one as well. A fake hub records what the
 * page asks of it, while winners are read from the shared groups data, where each round's results
 * are the next round's pairings. A test must set the team and the earlier winners before it opens
 * a page, and must press OK before it skips. Since winners are drawn at random, most checks ask
 * only for one of the two teams in a pair.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tools/SessionFixture.hpp"
#include "tournament/FakeHub.hpp"
#include "tournament/Finals.hpp"
#include "tournament/Matches.hpp"
#include "tournament/Playoffs.hpp"
#include "tournament/TeamTable.hpp"

namespace {

constexpr int kStale = -7;  // a value no operation writes

// A hub object with the result simulation, holding one bracket page whose
// labels and flags exist, as the hub scene has them.
class PlayoffsTest : public SessionFixture {
  protected:
    TeamTable teams;
    FakeHub* hub = nullptr;
    sk::GameObject* hubObject = nullptr;
    sk::GameObject* pageObject = nullptr;
    Playoffs* page = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        world->BeginBuild();
        sk::GameObject& root = world->Create("Hub");
        hubObject = &root;
        hub = &root.AddComponent<FakeHub>();
        root.AddComponent<Matches>().teamsList = &teams.list;
        world->EndBuild();
        groups.StartingGroupsSet();
        // Filled after the starting groups are set, so that a slot still holding this value later
        // was not written by the page.
        groups.roundOneWinners.fill(kStale);
        groups.roundTwoWinners.fill(kStale);
        groups.finalTeams.fill(kStale);
    }

    // A fresh page (inactive until Open), as each hub visit has one.
    void MakePage(bool finals) {
        // The page is built inactive, so its references and its finals flag are in place before
        // Open activates it.
        world->BeginBuild();
        sk::GameObject& o = hubObject->AddChild(finals ? "RoundOf16" : "Playoffs");
        o.SetActive(false);
        page = &o.AddComponent<Playoffs>();
        page->gs = &groups;
        page->finals = finals;
        // Only the play-off page is given its bracket here. The knock-out page must have taken the
        // group winners by the time it is open, which the label test checks.
        if (!finals) page->playoffTeams = GroupsScriptable::kPlayoffBracket;
        // Creates one named label with its flag beneath it and stores both through the references
        // passed in, so the three loops below share the same layout.
        const auto label = [&](const std::string& name, sk::Ref<sk::Text>& text,
                               sk::Ref<sk::Image>& flag) {
            sk::GameObject& c = o.AddChild(name);
            text = &c.AddComponent<sk::Text>();
            flag = &c.AddChild("Flag").AddComponent<sk::Image>();
        };
        for (int i = 0; i < 16; ++i)
            label("R1_" + std::to_string(i), page->GFoText[i], page->GFoI[i]);
        for (int i = 0; i < 8; ++i)
            label("R2_" + std::to_string(i), page->GFiText[i], page->GFiI[i]);
        for (int i = 0; i < 4; ++i)
            label("W_" + std::to_string(i), page->WinnersText[i], page->WinnerI[i]);
        sk::GameObject& ok = o.AddChild("OK");
        ok.AddComponent<sk::Button>();
        page->ok = &ok;
        if (finals) o.AddChild("Finals").AddComponent<Finals>();
        world->EndBuild();
        pageObject = &o;
    }
    void Open(int round) {
        // The round goes first, so that a page reading it on activation sees the right one.
        gm->currentRound = round;
        pageObject->SetActive(true);
    }
    void ClickOk() { page->ok->GetComponent<sk::Button>()->onClick.Invoke(); }

    // Sixteen distinct teams that are not the play-off bracket's, for the round of 16.
    static std::array<std::int32_t, 16> GroupQualifiers() {
        return {33, 17, 35, 32, 7, 9, 2, 26, 20, 34, 0, 8, 5, 6, 30, 31};
    }
};

// The simulated winner is random, so a test can check only that it comes from the right pair.
bool IsOneOf(int team, int a, int b) {
    return team == a || team == b;
}

TEST_F(PlayoffsTest, OkInTheSixteenTeamRoundsForAUserInsideAndOutsideTheBracket) {
    struct Case {
        const char* what;
        bool finals;
        int round;
        int user;
        int userMatch;  // -1: the user's team has no match here
    };
    const auto playoffs = GroupsScriptable::kPlayoffBracket;
    const auto qualified = GroupQualifiers();
    // Pair m holds entries 2m and 2m + 1. Entry 10 is thus the first team of pair 5, entry 1 the
    // second of pair 0, and qualified[6] the first of pair 3.
    const Case cases[] = {
        {"play-offs, user not a play-off team", false, 0, 33, -1},
        {"play-offs, user in pair 5", false, 0, playoffs[10], 5},
        {"play-offs, user second of pair 0", false, 0, playoffs[1], 0},
        {"round of 16, user not qualified", true, 5, 24, -1},
        {"round of 16, user first of pair 3", true, 5, qualified[6], 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm->selectedCountry = c.user;
        // The earlier case wrote winners and hub calls into these shared objects, so they are
        // reset before the new page opens.
        groups.groupWinners = qualified;
        groups.roundOneWinners.fill(kStale);
        hub->matchDays.clear();
        hub->nonPlayoffCalls = 0;
        MakePage(c.finals);
        Open(c.round);
        ClickOk();

        // Read after opening, as the knock-out page has no pairs before that.
        const auto& pairs = page->playoffTeams;
        for (int m = 0; m < 8; ++m) {
            if (m == c.userMatch) {
                EXPECT_EQ(groups.roundOneWinners[m], kStale) << "the user's match waits";
            } else {
                EXPECT_TRUE(IsOneOf(groups.roundOneWinners[m], pairs[2 * m], pairs[2 * m + 1]))
                    << m;
            }
        }
        // Without a match of the user's, the hub is told once and no match day opens. Otherwise
        // one match day opens and the other call must not come.
        if (c.userMatch < 0) {
            EXPECT_EQ(hub->nonPlayoffCalls, 1);
            EXPECT_TRUE(hub->matchDays.empty());
        } else {
            EXPECT_EQ(groups.roundOneWhichMatch, c.userMatch);
            ASSERT_EQ(hub->matchDays.size(), 1u);
            // Picks the other entry of the pair. A user at entry 10 meets entry 11, and a user at
            // entry 1 meets entry 0.
            const int i = 2 * c.userMatch + (pairs[2 * c.userMatch] == c.user ? 1 : 0);
            EXPECT_EQ(hub->matchDays[0].team1, c.user);
            EXPECT_EQ(hub->matchDays[0].team2, pairs[i]) << "the partner in the bracket";
            EXPECT_EQ(hub->nonPlayoffCalls, 0);
        }
        // The page goes and a frame passes before the next case builds its own under the same hub.
        world->Destroy(*pageObject);
        Frames(1);
    }
}

TEST_F(PlayoffsTest, OkInTheEightTeamRounds) {
    struct Case {
        const char* what;
        bool finals;
        int round;
        int user;
        int userMatch;
    };
    // The first round's winners as the hub left them.
    const std::array<std::int32_t, 8> winners1 = {14, 15, 18, 4, 13, 25, 19, 1};
    const Case cases[] = {
        {"play-offs round 2, user outside", false, 1, 33, -1},
        {"play-offs round 2, user in match 1", false, 1, 4, 1},
        {"quarter-finals, user in match 3", true, 6, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm->selectedCountry = c.user;
        groups.groupWinners = {14, 11, 15, 22, 18, 29, 4, 16, 13, 27, 25, 28, 19, 3, 1, 21};
        groups.roundOneWinners = winners1;
        groups.roundTwoWinners.fill(kStale);
        hub->matchDays.clear();
        hub->nonPlayoffCalls = 0;
        MakePage(c.finals);
        Open(c.round);
        ClickOk();
        for (int m = 0; m < 4; ++m) {
            if (m == c.userMatch) {
                EXPECT_EQ(groups.roundTwoWinners[m], kStale);
            } else {
                EXPECT_TRUE(
                    IsOneOf(groups.roundTwoWinners[m], winners1[2 * m], winners1[2 * m + 1]))
                    << m;
            }
        }
        if (c.userMatch < 0) {
            EXPECT_EQ(hub->nonPlayoffCalls, 1);
            EXPECT_TRUE(hub->matchDays.empty());
        } else {
            EXPECT_EQ(groups.roundTwoWhichMatch, c.userMatch);
            ASSERT_EQ(hub->matchDays.size(), 1u);
            // Flipping the lowest bit of an index gives the partner's. Team 4 is at index 3 and
            // meets index 2, team 18; team 1 is at 7 and meets 6, team 19.
            const int i = std::find(winners1.begin(), winners1.end(), c.user) - winners1.begin();
            EXPECT_EQ(hub->matchDays[0].team2, winners1[i ^ 1]);
            EXPECT_TRUE(groups.roundOnePassed);
        }
        world->Destroy(*pageObject);
        Frames(1);
    }
}

TEST_F(PlayoffsTest, OkInTheSemiFinalsAndTheFinal) {
    // The three lists form one consistent bracket, in which each later entry won its earlier pair.
    // The semi-finals are therefore 33-2 and 20-30.
    groups.groupWinners = GroupQualifiers();
    groups.roundOneWinners = {33, 35, 7, 2, 20, 0, 5, 30};
    groups.roundTwoWinners = {33, 2, 20, 30};

    // User in the second semi-final: the first is simulated.
    gm->selectedCountry = 30;
    MakePage(true);
    Open(7);
    ClickOk();
    EXPECT_EQ(groups.finalMatchNum, 1);
    EXPECT_TRUE(IsOneOf(groups.finalTeams[0], 33, 2));
    // The user's own slot among the finalists stays unwritten until that match is decided.
    EXPECT_EQ(groups.finalTeams[1], kStale);
    ASSERT_EQ(hub->matchDays.size(), 1u);
    EXPECT_EQ(hub->matchDays[0].team1, 30);
    EXPECT_EQ(hub->matchDays[0].team2, 20);
    EXPECT_TRUE(groups.roundTwoPassed);
    world->Destroy(*pageObject);
    Frames(1);

    // User in the first semi-final.
    groups.finalTeams.fill(kStale);
    gm->selectedCountry = 2;
    MakePage(true);
    Open(7);
    ClickOk();
    EXPECT_EQ(groups.finalMatchNum, 0);
    EXPECT_TRUE(IsOneOf(groups.finalTeams[1], 20, 30));
    EXPECT_EQ(groups.finalTeams[0], kStale);
    EXPECT_EQ(hub->matchDays.back().team2, 33);
    world->Destroy(*pageObject);
    Frames(1);

    // The final shows both finalists by their full names and opens their match.
    groups.finalTeams = {2, 30};
    MakePage(true);
    Open(8);
    Finals* finals = page->finalsSc();
    ASSERT_NE(finals, nullptr);
    // The label is attached after the page has opened, so the text checked below has to come from
    // the direct InitTheFinals call.
    finals->team1Text = &pageObject->Find("Finals")->AddChild("T1").AddComponent<sk::Text>();
    ClickOk();
    EXPECT_EQ(hub->matchDays.back().team1, 2);
    EXPECT_EQ(hub->matchDays.back().team2, 30);
    finals->InitTheFinals(2, 30);
    EXPECT_EQ(finals->team1Text->text, "Team 2");

    // Outside its rounds the OK control closes the page's container.
    Open(3);
    ClickOk();
    EXPECT_FALSE(hubObject->activeSelf());
}

// Skipping decides the user's match by simulation in every knock-out round and
// sets the result for it, whatever the previous match left.
TEST_F(PlayoffsTest, SkipInEveryKnockOutRound) {
    struct Case {
        bool finals;
        int round;
    };
    const Case cases[] = {{false, 0}, {false, 1}, {true, 5}, {true, 6}, {true, 7}, {true, 8}};
    const int user = 4;  // a play-off team; in the later rounds placed by hand
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.round));
        gm->selectedCountry = user;
        // The lists put team 4 in a match in each round after the play-offs: against 33 in the
        // round of 16, 11 in the quarter-finals, 33 in the semi-finals and 30 in the final.
        groups.groupWinners = {4, 33, 17, 35, 32, 7, 9, 2, 26, 20, 34, 0, 8, 5, 6, 30};
        groups.roundOneWinners = {11, 4, 15, 18, 13, 25, 19, 1};
        groups.roundTwoWinners = {33, 4, 20, 30};
        groups.finalTeams = {4, 30};
        if (c.round == 0) groups.roundOneWinners = {11, 4, 15, 18, 13, 25, 19, 1};
        MakePage(c.finals);
        Open(c.round);
        // OK comes first because it stores which match is the user's, and skipping then writes the
        // winner to that slot.
        ClickOk();

        // Opponents without a ticket never win: the user's match is sure.
        for (int t = 0; t < kTeamCount; ++t) teams.records[t].motivation = t == user ? 50 : 10;
        // A motivation of 10 brings the opponent to 0 and so to no ticket. The session value must
        // stay between 20 and 80 for this: outside that range the opponent would lose 50, and a
        // negative score does earn a ticket.
        gm->motivation = 50;
        // Starts from a defeat, so that the expected win cannot be a leftover.
        gm->matchResult = 2;
        page->SkipMatchButton();
        EXPECT_EQ(gm->matchResult, 1);
        if (c.round == 0 || c.round == 5) {
            EXPECT_EQ(groups.roundOneWinners[groups.roundOneWhichMatch], user);
        }
        if (c.round == 1 || c.round == 6) {
            EXPECT_EQ(groups.roundTwoWinners[groups.roundTwoWhichMatch], user);
        }

        // Even teams, 64 tickets against 44: both results happen, and each
        // follows the simulated winner.
        for (auto& r : teams.records) r.motivation = 50;
        // Indexed by the result, of which only 1 and 2 may occur. The assertion in the loop comes
        // before the count, so a stale -7 never becomes an index.
        std::array<int, 3> results{};
        // The user wins about 64 / 108 = 0.59 of the draws, so 200 skips without both results are
        // practically impossible. Each skip decides the same match again and overwrites its slot.
        for (int i = 0; i < 200; ++i) {
            gm->matchResult = kStale;
            page->SkipMatchButton();
            ASSERT_TRUE(gm->matchResult == 1 || gm->matchResult == 2);
            ++results[gm->matchResult];
            if (c.round == 0 || c.round == 5) {
                ASSERT_EQ(groups.roundOneWinners[groups.roundOneWhichMatch] == user,
                          gm->matchResult == 1);
            }
        }
        EXPECT_GT(results[1], 0);
        EXPECT_GT(results[2], 0);
        world->Destroy(*pageObject);
        Frames(1);
    }
}

TEST_F(PlayoffsTest, LabelsNameTheTeamsAndMarkTheUserInYellow) {
    // Entry 3 is the second team of pair 1, so the opponent is entry 2.
    gm->selectedCountry = GroupsScriptable::kPlayoffBracket[3];
    MakePage(false);
    // Taken before the page opens, to show that the opponent's label keeps its own colour while
    // the user's turns yellow.
    const sk::Color authored = page->GFoText[2]->color;
    Open(0);
    EXPECT_EQ(page->GFoText[0]->text, "Team 14") << "full names on the play-off page";
    EXPECT_EQ(page->GFoText[2]->color, authored);
    const sk::Color yellow = page->GFoText[3]->color;
    EXPECT_GT(yellow.r, 0.9f);
    EXPECT_GT(yellow.g, 0.8f);
    EXPECT_LT(yellow.b, 0.2f);
    EXPECT_TRUE(page->isPlayerPlay());
    EXPECT_EQ(page->opponentTeamNum, GroupsScriptable::kPlayoffBracket[2]);
    world->Destroy(*pageObject);
    Frames(1);

    groups.groupWinners = GroupQualifiers();
    // Team 33 is the first qualifier, so its label is entry 0 and the opponent beside it is team
    // 17.
    gm->selectedCountry = 33;
    MakePage(true);
    Open(5);
    EXPECT_EQ(page->GFoText[1]->text, "T17") << "short names on the knock-out page";
    EXPECT_EQ(page->GFoText[0]->color, yellow);
    EXPECT_EQ(page->playoffTeams, groups.groupWinners);

    page->IsItMenu(true);
    EXPECT_FALSE(page->ok->activeSelf());
    page->IsItMenu(false);
    EXPECT_TRUE(page->ok->activeSelf());
}

// The play-off page's four winners join groups F, E, D and C and the hub saves.
TEST_F(PlayoffsTest, PlayOffWinnersJoinTheGroups) {
    groups.roundOneWinners = {14, 15, 18, 4, 13, 25, 19, 1};
    MakePage(false);
    Open(1);
    const int savesBefore = hub->saves;
    // Winner i goes to the last slot of group 5 - i, counting A as 0. Team 11 is not among the
    // first-round winners set above, so the groups must be filled from this argument.
    page->InitWinners({11, 4, 25, 1});
    EXPECT_EQ(groups.grp[5][3], 11);
    EXPECT_EQ(groups.grp[4][3], 4);
    EXPECT_EQ(groups.grp[3][3], 25);
    EXPECT_EQ(groups.grp[2][3], 1);
    // Joining a group also updates the teams already in it: their opponent lists must name the
    // newcomer at the stage where they meet.
    EXPECT_EQ(teams.records[24].groupOppos[0], 11) << "F slot 0 meets the qualifier in stage 1";
    EXPECT_EQ(teams.records[8].groupOppos[1], 25) << "D slot 0 meets it in stage 2";
    // Counted from the value after opening, so that only the save made by InitWinners is measured.
    EXPECT_EQ(hub->saves, savesBefore + 1);
}

}  // namespace
