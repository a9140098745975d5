/*
 * Tests the two balls that limit how many matches can be settled, and the thirty-minute wait that
 * brings a used ball back. Settling a match marks a ball as used and stores the time; the hub
 * compares that time with the clock as frames run, updates the labels and clears the flag once the
 * wait is over. The tests move the clock by hand and then step frames, since a change shows in the
 * hub only after a frame. The last tests return balls through a watched advertisement and through
 * AddHaks.
 */
#include <gtest/gtest.h>

#include "career/AdMobAds.hpp"
#include "career/BallTimer.hpp"
#include "career/HubFixture.hpp"
#include "platform/services/ads/AdService.hpp"
#include "platform/services/ads/LocalAdProvider.hpp"
#include "scenes/GameScreens.hpp"

namespace {

// Hub fixture with a fixed calendar day, so tests name only the time of day.
class BallsTest : public HubFixture {
  protected:
    static sk::DateTime At(int hour, int minute, int second) {
        return sk::DateTime::FromFields(2026, 5, 1, hour, minute, second);
    }
    // A settled match uses a ball.
    void SettleOne() {
        // Sets the result, then takes the same two steps as the hub after a match: the values
        // first, then the button that finishes the settlement. The frame afterwards refreshes the
        // count and labels.
        gm->matchResult = 1;
        hub->AfterMatchValues();
        hub->AfterMatchButton();
        Frames(1);
    }
};

TEST(BallTimerTest, CountdownAtTheTimesOfTheExample) {
    struct Case {
        int secondsAfter;
        const char* label;
        bool returned;
    };
    // The label is what remains of 1800 s as minutes and seconds without leading zeros: after 1735
    // s, 65 s are left, shown as 1:5. At exactly 1800 s the ball is still out, and it returns at
    // 1801. A time before the use lengthens the wait: -300 s leaves 2100 s, or 35:0.
    const Case cases[] = {
        {0, "30:0 >", false},   {30, "29:30 >", false},  {1, "29:59 >", false},
        {1735, "1:5 >", false}, {1740, "1:0 >", false},  {1800, "0:0 >", false},
        {1801, "", true},       {-300, "35:0 >", false},
    };
    const sk::DateTime used = sk::DateTime::FromFields(2026, 5, 1, 10, 0, 0);
    for (const Case& c : cases) {
        const BallTimer t = BallTimerAt(used, used.AddSeconds(c.secondsAfter));
        EXPECT_EQ(t.returned, c.returned) << c.secondsAfter;
        EXPECT_EQ(t.totalSec, c.secondsAfter);
        if (!c.returned) {
            EXPECT_EQ(t.label, c.label) << c.secondsAfter;
        }
    }
    // Halves round to even: 0.5 s is 0, 1.5 s is 2.
    EXPECT_EQ(BallTimerAt(used, used.AddSeconds(0.5)).totalSec, 0);
    EXPECT_EQ(BallTimerAt(used, used.AddSeconds(1.5)).totalSec, 2);
    // Rounding up to 1800 is not enough for a return, which needs more than 1800 whole seconds.
    EXPECT_EQ(BallTimerAt(used, used.AddSeconds(1799.5)).totalSec, 1800);
}

// Walks both balls through use, countdown and return. Ball 1 goes first whenever it is free, ball
// 2 next, and with none left the next round stays closed.
TEST_F(BallsTest, TwoBallsRationTheMatchesAndComeBackByTheClock) {
    gm->selectedCountry = 33;
    BuildHub();
    Frames(1);
    EXPECT_EQ(hub->totalHak->text, "2");
    EXPECT_FALSE(hub->hak1->activeSelf());
    SettleOne();
    EXPECT_EQ(hub->totalHak->text, "1");
    EXPECT_TRUE(hub->hak1->activeSelf());
    EXPECT_EQ(hub->hak1text->text, "30:0 >");
    sk::Clock::Advance(30);
    SettleOne();  // at 10:00:30: ball 2
    EXPECT_EQ(hub->totalHak->text, "0");
    EXPECT_EQ(hub->hak1text->text, "29:30 >");
    EXPECT_EQ(hub->hak2text->text, "30:0 >");
    // No ball left: the next round is refused and nothing opens.
    hub->NextRoundButton();
    EXPECT_FALSE(hub->nextRound->activeSelf());

    // Ball 1 was used at 10:00:00, so 1740 s have passed and one minute is left.
    sk::Clock::SetFixed(At(10, 29, 0));
    Frames(1);
    EXPECT_EQ(hub->hak1text->text, "1:0 >");
    sk::Clock::SetFixed(At(10, 30, 0));
    Frames(1);
    EXPECT_EQ(hub->hak1text->text, "0:0 >");
    EXPECT_TRUE(gm->hak1);
    sk::Clock::SetFixed(At(10, 30, 1));
    Frames(1);
    EXPECT_FALSE(gm->hak1);
    // At 10:30:01 ball 1 has waited 1801 s and is back. Ball 2, used at 10:00:30, has waited only
    // 1771 s, so the count is 1.
    EXPECT_EQ(hub->totalHak->text, "1");
    // The flag and the count are right after one frame; the ball's countdown is checked as hidden
    // after one more.
    Frames(1);
    EXPECT_FALSE(hub->hak1->activeSelf());
    // Ball 1 came back while ball 2 is in use: the next match uses ball 1.
    SettleOne();
    EXPECT_TRUE(gm->hak1);
    // The new use overwrites the old time, so the wait starts afresh from 10:30:01.
    EXPECT_EQ(gm->saveDate1.ticks, At(10, 30, 1).Ticks());
    hub->NextRoundButton();
    EXPECT_FALSE(hub->nextRound->activeSelf());
    // With both in use a settlement restarts ball 2's time.
    SettleOne();
    EXPECT_EQ(gm->saveDate2.ticks, At(10, 30, 1).Ticks());
}

TEST_F(BallsTest, TheNextRoundWithABallLeftShowsThePanelWithTheRoundsName) {
    gm->selectedCountry = 33;
    // Only ball 2 is out. One free ball is enough to open the panel, whichever of the two it is.
    gm->hak2 = true;
    gm->saveDate2 = {At(10, 0, 0).Ticks(), DateTimeKind::Local};
    BuildHub();
    hub->NextRoundButton();
    EXPECT_TRUE(hub->nextRound->activeSelf());
    EXPECT_EQ(hub->nextRoundText->text, "Play-offs Round 1");
}

TEST_F(BallsTest, TheClockMovedForwardReturnsTheBallAndMovedBackKeepsIt) {
    struct Case {
        double moved;  // seconds after the ball was used
        bool inUse;
    };
    // Being exactly 1800 s on keeps the ball out, one second more frees it. Moving the clock back
    // never frees it but makes the wait longer.
    const Case cases[] = {{1801, false}, {1800, true}, {-60, true}, {-3600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        // Gives each row a fresh session, so a ball returned in one row does not affect the next.
        Reset();
        gm->hak1 = true;
        gm->saveDate1 = {At(10, 0, 0).Ticks(), DateTimeKind::Local};
        BuildHub();
        sk::Clock::Advance(c.moved);
        Frames(2);
        EXPECT_EQ(gm->hak1, c.inUse);
        EXPECT_EQ(hub->hak1->activeSelf(), c.inUse);
    }
}

// The wait runs on the stored time and the clock, so it goes on while the game is closed.
TEST_F(BallsTest, ABallUsedBeforeARestartIsBackWhenTheHubOpens40MinutesLater) {
    gm->selectedCountry = 33;
    BuildHub();
    SettleOne();
    ASSERT_TRUE(gm->hak1);
    // The game closes; it starts again 40 minutes later and the hub opens in round 1.
    world.reset();
    // The static reference outlives the world. It is cleared so that the new GameManager takes the
    // place and loads the save as on a real start.
    GameManager::manager.reset();
    // 2400 s, well beyond the 1800 s wait.
    sk::Clock::Advance(40 * 60);
    world = std::make_unique<sk::World>();
    world->BeginBuild();
    sk::GameObject& o = world->Create("GameManager");
    o.tag = "GameController";
    gm = &o.AddComponent<GameManager>();
    // Assigned inside the build block, so the groups are in place when EndBuild completes the
    // object.
    gm->gs = &groups;
    world->EndBuild();
    // Loading does not judge the elapsed time. The flag is cleared only when the hub runs, which
    // the checks after BuildHub show.
    EXPECT_TRUE(gm->hak1);  // as saved
    EXPECT_EQ(gm->currentRound, 1);
    BuildHub();
    Frames(1);
    EXPECT_FALSE(gm->hak1);
    EXPECT_EQ(hub->totalHak->text, "2");
}

TEST_F(BallsTest, AWatchedAdvertisementReturnsTheBallInUseFirst) {
    struct Case {
        bool hak1, hak2;
        bool asked;
        bool hak1After, hak2After;
    };
    // Both in use: reward 1 (ball 1); only ball 2: reward 2; none in use: no request.
    // The shipped screens, which the advertisement cards are drawn with.
    sk::ScreenLibrary screens;
    std::string error;
    ASSERT_TRUE(scenes::LoadGameScreens(SPOTKICK_ASSET_DIR, screens, error)) << error;
    const Case cases[] = {{true, true, true, false, true},
                          {false, true, true, false, false},
                          {false, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hak1) + std::to_string(c.hak2));
        Reset();
        // A component kept from an earlier row would make this row's new one remove itself.
        AdMobAds::ads.reset();
        sk::ads::AdCard card;
        card.headline = "Card";
        sk::ads::AdService::Of(*world).SetProvider(std::make_unique<sk::ads::LocalAdProvider>(
            std::vector<sk::ads::AdCard>{card}, sk::ads::LocalAdProvider::Options{}, &screens));
        gm->userAge = 20;
        gm->hak1 = c.hak1;
        gm->hak2 = c.hak2;
        // The use time equals the start of the thirty minutes, so a ball that comes back here does
        // so through the reward and not by the clock.
        gm->saveDate1 = gm->saveDate2 = {At(10, 0, 0).Ticks(), DateTimeKind::Local};
        world->BeginBuild();
        world->Create("AdMob").AddComponent<AdMobAds>();
        world->EndBuild();
        BuildHub();
        // EarnBall needs a loaded advertisement, so these frames must come before it.
        Frames(40);  // the advertisements load
        hub->watchAdsP->SetActive(true);
        hub->EarnBall();
        Frames(300);  // a rewarded card runs five seconds
        EXPECT_EQ(gm->hak1, c.hak1After);
        EXPECT_EQ(gm->hak2, c.hak2After);
        // The panel closes only when an advertisement was asked for. With no ball in use it stays
        // open.
        EXPECT_EQ(hub->watchAdsP->activeSelf(), !c.asked);
        AdMobAds::ads.reset();
    }
}

TEST_F(BallsTest, AddHaksMakesBothBallsAvailable) {
    gm->hak1 = gm->hak2 = true;
    BuildHub();
    hub->AddHaks();
    // The count on screen is refreshed by the hub's frame, so one has to run before the label is
    // read.
    Frames(1);
    EXPECT_EQ(hub->totalHak->text, "2");
}

}  // namespace
