#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "career/AdMobAds.hpp"
#include "match/CameraController.hpp"
#include "match/HudIO.hpp"
#include "match/MatchSceneFixture.hpp"
#include "mechanics/BallScript.hpp"
#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/ShooterController.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/services/ads/AdService.hpp"
#include "platform/services/ads/LocalAdProvider.hpp"
#include "tools/WiringFaults.hpp"

namespace {

using Outcome = MatchBot::Outcome;

bool On(const sk::Ref<sk::GameObject>& view) {
    return view && view->activeSelf();
}

// The match scene with each kick's outcome chosen by the test: the bot only
// presses the speed and start controls, and once a kick is open the ball's
// own watch is switched off and the outcome handed to the director the way
// the ball hands it (the shot clock stopped, then ShootFinished).
class ScriptedKicks : public MatchSceneTest {
  protected:
    static constexpr int kTeam1 = 4, kTeam2 = 11;

    void SetUp() override {
        std::vector<int> allKicks(40);
        std::iota(allKicks.begin(), allKicks.end(), 1);
        StartMatch(kTeam1, kTeam2, 77, allKicks);
    }

    // Runs until the next kick is open (shot clock running); false if none comes.
    bool OpenKick() {
        const int before = director->kicksTaken();
        return RunUntil(
            [&] {
                return director->hudIO->timerRunning() && director->kicksTaken() == before &&
                       director->currentShooterController();
            },
            60 * 60);
    }
    void Settle(bool isGoal) {
        if (BallScript* ball = director->currentBall()) ball->SetEnabled(false);
        director->currentShooterController()->isShooted = true;  // no computer shot either
        director->hudIO->ShootedBall();
        director->ShootFinished(isGoal, false);
    }
    const std::string& ShooterName(int team, int place) const {
        return content().teams.records[team].squad.shooters[place].actorName;
    }
};

TEST_F(ScriptedKicks, SquadsKickInListOrderAgainAfterTenPairsAndTheCapGoesToTeamOne) {
    std::vector<std::string> names;
    for (int kick = 1; kick <= 40; ++kick) {
        ASSERT_TRUE(OpenKick()) << "kick " << kick;
        names.push_back(director->currentShooterController()->actorName);
        Settle(true);
    }
    for (int kick = 1; kick <= 40; ++kick) {
        const int pair = (kick - 1) / 2;
        const bool team1 = kick % 2 == 1;
        EXPECT_EQ(names[kick - 1], ShooterName(team1 ? kTeam1 : kTeam2, pair % 10))
            << "kick " << kick;
    }
    // Pair 11 is taken by each squad's first shooter again.
    EXPECT_EQ(names[20], names[0]);
    EXPECT_EQ(names[21], names[1]);
    // Level after forty kicks: team 1 is given the match and no kick follows.
    EXPECT_TRUE(director->matchFinished);
    EXPECT_EQ(gm->matchResult, 1);
    EXPECT_FALSE(OpenKick());
    EXPECT_EQ(director->kicksTaken(), 40);
}

TEST_F(ScriptedKicks, TheDecidingKickStillHasItsCrowdCameraAndReactionButNoNextKick) {
    // 3-0 after team 2's third miss: decided on kick 6.
    for (int kick = 1; kick <= 5; ++kick) {
        ASSERT_TRUE(OpenKick()) << "kick " << kick;
        Settle(kick % 2 == 1);
        ASSERT_FALSE(director->matchFinished) << "kick " << kick;
    }
    ASSERT_TRUE(OpenKick());
    GoalKeeperController* keeper = director->goalKeeperController.get();
    ASSERT_NE(keeper, nullptr);
    auto* cameras = sk::FindObjectOfType<CameraController>();
    ASSERT_NE(cameras, nullptr);
    BallScript* lastBall = director->currentBall();
    const bool kickingTeam = director->whichTeamUse;
    ASSERT_FALSE(kickingTeam);

    Settle(false);
    ASSERT_TRUE(director->matchFinished);
    EXPECT_EQ(gm->matchResult, 1);
    // Crowd: a miss by the pair-3 kick draws 9 or 10.
    EXPECT_GE(director->rndAudio, 9);
    EXPECT_LE(director->rndAudio, 10);
    // Camera: one replay view on, over the end view.
    EXPECT_TRUE(On(cameras->endMatch));
    EXPECT_TRUE(On(cameras->jimmy) || On(cameras->jimmy2) || On(cameras->jimmy3) ||
                On(cameras->jimmy4));
    // Reaction: the facing keeper's reaction layer is up (the figures of
    // the kick leave at the end of this frame, the winners take the pitch).
    ASSERT_TRUE(keeper->anim);
    EXPECT_EQ(keeper->anim->GetLayerWeight(1), 1.f);

    // Nothing more is prepared: same ball, same count, the sides never swap.
    RunUntil([] { return false; }, 60 * 10);
    EXPECT_EQ(director->currentBall(), lastBall);
    EXPECT_EQ(director->kicksTaken(), 6);
    EXPECT_EQ(director->whichTeamUse, kickingTeam);
    EXPECT_EQ(director->currentShooterController(), nullptr);
    for (ShooterController* s : sk::FindObjectsOfType<ShooterController>())
        EXPECT_TRUE(s->isShooted) << s->actorName << " is a celebrating winner";
}

// The bot plays but lets the first kick's clock run out.
class TimedOutKick : public MatchSceneTest {};

TEST_F(TimedOutKick, CountsAsAMissAndShowsTheSecondReplayPair) {
    StartMatch(2, 9, 31, {1});
    ASSERT_TRUE(RunUntil([&] { return director->kicksTaken() == 1; }, 60 * 60));
    ASSERT_EQ(bot->kicks().size(), 1u);
    EXPECT_EQ(bot->kicks()[0].outcome, Outcome::Timeout);
    EXPECT_EQ(director->team1Goals(), 0);
    auto* cameras = sk::FindObjectOfType<CameraController>();
    ASSERT_NE(cameras, nullptr);
    EXPECT_FALSE(On(cameras->shootCam));
    EXPECT_FALSE(On(cameras->jimmy));
    EXPECT_FALSE(On(cameras->jimmy2));
    EXPECT_TRUE(On(cameras->jimmy3) != On(cameras->jimmy4));
    // The match goes on to a result like any other.
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(bot->kicks()[0].team1Goals, 0);
}

// With the age known the session has its advertising object; the end of the match shows its
// interstitial once the decisive kick has been reported, and no card ever covers a kick.
class MatchWithAds : public MatchSceneTest {};

TEST_F(MatchWithAds, TheInterstitialComesAfterTheDecisiveKickAndNeverDuringOne) {
    OpenWorld();
    AdMobAds::ads.reset();
    gm->userAge = 30;
    gm->CreateAdMob();
    ASSERT_TRUE(AdMobAds::ads);
    auto* provider =
        dynamic_cast<sk::ads::LocalAdProvider*>(&sk::ads::AdService::Of(*world).provider());
    ASSERT_NE(provider, nullptr);
    StartMatch(3, 7, 11);
    int framesWithCard = 0;
    const bool done = RunUntil(
        [&] {
            if (provider->shownCard()) {
                EXPECT_TRUE(director->matchFinished) << "a card over kick " << bot->kicks().size();
                ++framesWithCard;
            }
            return bot->finished();
        },
        60 * 60 * 20);
    ASSERT_TRUE(done);
    EXPECT_GT(framesWithCard, 0);
    AdMobAds::ads.reset();
}

// A director put together without its links says so when it starts, naming each one, and
// stages nothing.
TEST(DirectorWiring, MissingRequiredReferencesAreNamedAtStart) {
    sk::World world;
    MatchScript& director = world.Create("MatchScript").AddComponent<MatchScript>();
    CapturedWiringFaults faults;
    world.Step(0.02f);
    std::string all;
    for (const std::string& m : faults.messages()) all += m + "\n";
    for (const char* field : {"ballPrefab", "penaltySpot", "hudIO", "scoreManager", "speeker",
                              "gameManager", "cameraController", "swipeTrail", "GKCenter"})
        EXPECT_NE(all.find(std::string("MatchScript (MatchScript): required reference ") + field),
                  std::string::npos)
            << field << " not named in:\n"
            << all;
    EXPECT_EQ(director.currentShooterController(), nullptr);
}

}  // namespace
