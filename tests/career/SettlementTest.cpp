/*
 * Checks what happens after a match: the rewards announced, the boxes that multiply them, and what
 * continuing changes in the session, the team, the tournament lists and the save file. Opening the
 * hub with afterGame set, or calling AfterMatchValues(), works out pending rewards; GiveReward()
 * may then change them, and AfterMatchButton() pays them and moves to the next round. Result codes
 * are 1 for a win, 0 for a draw and 2 for a loss. Further tests cover the level table and skipped
 * matches.
 */
#include <gtest/gtest.h>

#include "career/HubFixture.hpp"
#include "career/LevelTable.hpp"
#include "career/RoundTable.hpp"
#include "state/save/PlayerData.hpp"
#include "state/save/SaveFile.hpp"

namespace {

class SettlementTest : public HubFixture {
  protected:
    static constexpr int kUser = 9;

    // The hub opened after a match of `round` with `result`, as the match scene leaves it.
    void OpenAfterMatch(int round, int result) {
        gm->selectedCountry = kUser;
        gm->currentRound = round;
        gm->matchResult = result;
        // Makes the opening hub settle the match instead of reloading the save, so the session
        // needs no saving here.
        gm->afterGame = true;
        // The slots a winner is written to: 3 in roundOneWinners, 1 in roundTwoWinners and 1 in
        // finalTeams. None is 0, so a write that ignored them would be noticed.
        groups.roundOneWhichMatch = 3;
        groups.roundTwoWhichMatch = 1;
        groups.finalMatchNum = 1;
        // Slot 1 starts at 0, so finding the user's 9 there proves that it was written.
        groups.finalTeams = {30, 0};
        BuildHub();
    }
    int BoxesShown() const {
        int n = 0;
        for (const auto& box : hub->doubles) n += box->activeSelf() ? 1 : 0;
        return n;
    }
    PlayerData Saved() const {
        PlayerData d;
        // EXPECT_EQ because ASSERT_EQ needs a function that returns void. A failed read is
        // reported, and the caller still gets a PlayerData.
        EXPECT_EQ(SaveFile::Read(dataDir / "playerInfo.dat", d), SaveReadResult::Ok);
        return d;
    }
};

TEST_F(SettlementTest, WinDrawAndLossInEveryRound) {
    struct Result {
        int code;
        const char* text;
    };
    const Result results[] = {{1, "You Win!"}, {0, "Draw!"}, {2, "You Lose!"}};
    for (int round = 0; round <= 8; ++round) {
        for (const Result& result : results) {
            SCOPED_TRACE("round " + std::to_string(round) + " result " +
                         std::to_string(result.code));
            Reset();
            // Read before the hub opens, so the sums below also catch a reward paid at opening as
            // well as on continuing.
            const int cash = gm->cash, gem = gm->gem, exp = gm->exp;
            OpenAfterMatch(round, result.code);
            const bool loss = result.code == 2;
            // A win pays by round: round 5 gives 100 * 5 + 100 = 600 cash, 2 * 5 + 2 = 12 gems and
            // 300 * 5 + 500 = 2000 experience. A draw pays 400, 2 and 300, and a loss 0, 0 and
            // 100, whatever the round.
            const int wantCash = loss ? 0 : result.code == 0 ? 400 : 100 * round + 100;
            const int wantGem = loss ? 0 : result.code == 0 ? 2 : 2 * round + 2;
            const int wantExp = loss ? 100 : result.code == 0 ? 300 : 300 * round + 500;

            // The panel, the pending rewards, one box unless lost, a ball used.
            EXPECT_TRUE(hub->afterMatch->activeSelf());
            EXPECT_FALSE(gm->afterGame);
            EXPECT_EQ(hub->afterRes->text, result.text);
            EXPECT_EQ(hub->afterMCT->text, std::to_string(wantCash));
            EXPECT_EQ(hub->afterMGT->text, std::to_string(wantGem));
            EXPECT_EQ(hub->afterMET->text, std::to_string(wantExp));
            const bool knockout = !rounds::IsGroupRound(round);
            // A team is out only when it loses a knock-out match; a draw there goes on, and so
            // does a lost group match. After round 8 no team goes on, whatever the result.
            const bool out = knockout && loss;
            const bool goesOn = !out && round != 8;
            // The announced condition change is the one continuing applies below.
            EXPECT_EQ(hub->afterMotDownT->text, goesOn ? "Motivation: -35" : "Motivation: -0");
            EXPECT_EQ(hub->afterTirDownT->text, goesOn ? "Tiredness: +50" : "Tiredness: +0");
            EXPECT_EQ(BoxesShown(), loss ? 0 : 1);
            if (!loss) {
                // The hub is asked which box it offered, so the test holds for whichever one it
                // picks.
                EXPECT_TRUE(hub->doubles[static_cast<size_t>(hub->offeredBox())]->activeSelf());
            }
            // After a loss the reward counts as taken already, which leaves nothing to offer.
            EXPECT_EQ(hub->isRewardTaken(), loss);
            EXPECT_TRUE(gm->hak1);
            EXPECT_FALSE(gm->hak2);

            // Until here the rewards were pending. Continuing pays them, raises the round even for
            // an eliminated team, and saves.
            hub->AfterMatchButton();
            EXPECT_EQ(gm->currentRound, round + 1);
            EXPECT_EQ(hub->roundName->text, RoundName(round + 1));
            EXPECT_EQ(gm->cash, cash + wantCash);
            EXPECT_EQ(gm->gem, gem + wantGem);
            EXPECT_EQ(gm->exp, exp + wantExp);
            EXPECT_FALSE(hub->afterMatch->activeSelf());
            EXPECT_EQ(hub->eliminated->activeSelf(), out);
            EXPECT_EQ(gm->continueTour, goesOn);
            // The condition change only when the team goes on, and never after the final.
            EXPECT_EQ(User().tired, goesOn ? 100 : 50);
            EXPECT_EQ(User().motivation, goesOn ? 15 : 50);

            // The tournament-state writes of a won knock-out match.
            const bool won = knockout && !loss;
            // Rounds 1, 6 and 7 write both winner lists, rounds 0 and 5 just the first. The checks
            // compare two truth values, so they also prove that a loss or a group match leaves the
            // slots alone.
            const bool sixteen = round == 0 || round == 1 || (round >= 5 && round <= 7);
            const bool eight = round == 1 || round == 6 || round == 7;
            EXPECT_EQ(groups.roundOneWinners[3] == kUser, won && sixteen);
            EXPECT_EQ(groups.roundTwoWinners[1] == kUser, won && eight);
            EXPECT_EQ(groups.finalTeams[1] == kUser, won && round == 7);
            if (won && round == 7) {
                EXPECT_EQ(finalsPage->team2, kUser);
            }
            // A drawn final brings the title too, since won here means not lost.
            const bool title = won && round == 8;
            EXPECT_EQ(gm->champions[kUser], title ? 1 : 0);
            EXPECT_EQ(gm->championed, title);
            EXPECT_EQ(hub->champion->activeSelf(), title);
            // Both balls back after the group stage and after a title.
            EXPECT_EQ(gm->hak1, !(round == 4 || title));
            // Holds for a win, a draw and a loss alike: these must be the last calls each page
            // received when the group stage ends.
            if (round == 4) {
                EXPECT_EQ(groupsPage->calls.back(), "SetGroupsWinners");
                EXPECT_EQ(knockoutPage->calls.back(), "InitFinalTeams");
            }

            // What continuing saved is what the session holds.
            const PlayerData saved = Saved();
            EXPECT_EQ(saved.currentRound, round + 1);
            EXPECT_EQ(saved.cash, gm->cash);
            EXPECT_EQ(saved.exp, gm->exp);
            EXPECT_EQ(saved.continueTour, goesOn);
            EXPECT_EQ(saved.tired, User().tired);
            EXPECT_EQ(saved.champions.At(kUser, 0), title ? 1 : 0);
        }
    }
}

TEST_F(SettlementTest, ABoxMultipliesOnlyItsRewardAndIsTakenOncePerVisit) {
    OpenAfterMatch(5, 1);
    // Given by its number, without asking which box was offered. A round 5 win has 12 gems
    // pending, so doubling makes 24, while cash and experience stay as they were.
    hub->GiveReward(LoadoutSc::kRewardGemX2);
    EXPECT_EQ(hub->pendingGem(), 24);
    EXPECT_EQ(hub->pendingCash(), 600);
    EXPECT_EQ(hub->pendingExp(), 2000);
    EXPECT_EQ(hub->afterMGT->text, "24");
    EXPECT_FALSE(hub->doubles[1]->activeSelf());
    EXPECT_TRUE(hub->isRewardTaken());
    const int gem = gm->gem;
    hub->AfterMatchButton();
    EXPECT_EQ(gm->gem, gem + 24);
    // A later settlement in the same visit offers no box.
    gm->matchResult = 1;
    // This is still the same hub, so the reward taken above still counts.
    hub->AfterMatchValues();
    EXPECT_EQ(BoxesShown(), 0);
}

TEST_F(SettlementTest, RewardNumbers) {
    struct Case {
        // 0 pays 250 cash at once, 1 and 2 give back a ball, and 3, 4 and 5 multiply pending cash
        // by 3, gems by 2 and experience by 5. The other numbers listed change nothing.
        int num;
        int cash, pendingCash, pendingGem, pendingExp;
        bool hak1, hak2;
    };
    // After a round-2 win: pending 300, 6, 1100; both balls in use.
    const Case cases[] = {
        {0, 750, 300, 6, 1100, true, true},  {1, 500, 300, 6, 1100, false, true},
        {2, 500, 300, 6, 1100, true, false}, {3, 500, 900, 6, 1100, true, true},
        {4, 500, 300, 12, 1100, true, true}, {5, 500, 300, 6, 5500, true, true},
        {6, 500, 300, 6, 1100, true, true},  {-1, 500, 300, 6, 1100, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        Reset();
        gm->hak1 = true;  // the settlement uses ball 2
        OpenAfterMatch(2, 1);
        hub->watchAdsP->SetActive(true);
        hub->GiveReward(c.num);
        EXPECT_EQ(gm->cash, c.cash);
        EXPECT_EQ(hub->pendingCash(), c.pendingCash);
        EXPECT_EQ(hub->pendingGem(), c.pendingGem);
        EXPECT_EQ(hub->pendingExp(), c.pendingExp);
        EXPECT_EQ(gm->hak1, c.hak1);
        EXPECT_EQ(gm->hak2, c.hak2);
        // Getting a ball back closes the panel; the other numbers leave it open.
        EXPECT_EQ(hub->watchAdsP->activeSelf(), c.num != 1 && c.num != 2);
        EXPECT_EQ(Saved().cash, c.cash);  // every grant saves
    }
}

TEST_F(SettlementTest, LevelTableAtItsEdges) {
    struct Case {
        int exp, level, min, max;
    };
    // A level begins exactly at its threshold, but its slider begins one below: 1000 is level 2
    // with a range from 999. Level 10 differs, with 30000 to 32000, and higher experience such as
    // 90000 stays in it.
    const Case cases[] = {
        {0, 1, 0, 1000},           {999, 1, 0, 1000},         {1000, 2, 999, 2000},
        {1999, 2, 999, 2000},      {2000, 3, 1999, 5000},     {4999, 3, 1999, 5000},
        {5000, 4, 4999, 9000},     {8999, 4, 4999, 9000},     {9000, 5, 8999, 13000},
        {13000, 6, 12999, 16000},  {16000, 7, 15999, 20000},  {20000, 8, 19999, 27000},
        {26999, 8, 19999, 27000},  {27000, 9, 26999, 32000},  {31999, 9, 26999, 32000},
        {32000, 10, 30000, 32000}, {90000, 10, 30000, 32000},
    };
    for (const Case& c : cases) {
        const LevelRow row = LevelFor(c.exp);
        EXPECT_EQ(row.level, c.level) << c.exp;
        EXPECT_EQ(row.sliderMin, c.min) << c.exp;
        EXPECT_EQ(row.sliderMax, c.max) << c.exp;
    }
    // The hub shows it when it opens; a threshold crossed by a match shows at the next opening.
    gm->exp = 32000;
    BuildHub();
    EXPECT_EQ(gm->level, 10);
    EXPECT_EQ(hub->levelSli->minValue(), 30000.f);
    EXPECT_FLOAT_EQ(hub->levelSli->normalizedValue(), 1.f);
    // A round 0 win adds 500 and gives 1400, which LevelFor() places at level 2. The session still
    // ends at level 1, the level of 900, because it was worked out before the reward was added.
    gm->exp = 900;
    gm->matchResult = 1;
    hub->AfterMatchValues();
    hub->AfterMatchButton();
    EXPECT_EQ(gm->exp, 1400);
    EXPECT_EQ(gm->level, 1);
}

TEST_F(SettlementTest, SkippingSimulatesTheMatchOnTheRoundsPageAndSettlesAtOnce) {
    // Two rounds for each bracket page. Group rounds are not covered here, as FakeGroups has no
    // skip to record.
    for (int round : {0, 1, 5, 8}) {
        SCOPED_TRACE(round);
        Reset();
        gm->selectedCountry = kUser;
        gm->currentRound = round;
        // Apart from round 0 the hub reloads when it opens, so the round and country must be in
        // the file.
        gm->Save();
        BuildHub();
        FakeBracket& page = round < 2 ? *playoffsPage : *knockoutPage;
        // A loss, unlike the default of 1, so the text below proves that the page's own result was
        // settled.
        page.skipResult = 2;
        // Opens the match-day panel first, so that its closing on a skip can be checked.
        hub->MatchDay(kUser, 3);
        hub->SkipMatchButton();
        EXPECT_EQ(page.calls.back(), "SkipMatchButton");
        EXPECT_FALSE(hub->matchDay->activeSelf());
        EXPECT_EQ(hub->afterRes->text, "You Lose!");
        EXPECT_TRUE(gm->hak1);
    }
}

}  // namespace
