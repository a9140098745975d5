#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "PenaltyFixture.hpp"
#include "match/MatchStateCallbacks.hpp"
#include "platform/animation/HumanoidRig.hpp"
#include "scenes/match/ShooterAnimator.hpp"

namespace {

using J = sk::HumanoidJoint;

class ShooterTest : public PenaltyWorld {
  protected:
    static constexpr int FramesFor(float seconds) { return static_cast<int>(seconds / kDt + 0.5f); }
    // A shooter just created, as the director makes one (nothing placed yet).
    ShooterController& Create(bool userShoots, bool leftFoot = false) {
        kick.userKicks = userShoots;
        sk::GameObject& b = world->Instantiate(ballPrefab, {0.f, scenes::BallTuning::kRadius, 0.f},
                                               sk::Quaternion(1, 0, 0, 0));
        ball = b.GetComponent<BallScript>();
        ball->gk = keeper;
        ball->SetUpKick(kick);
        shooter = world->Instantiate(leftFoot ? leftFooted : rightFooted)
                      .GetComponent<ShooterController>();
        shooter->SetUpKick(kick);
        shooter->BornPos();
        return *shooter;
    }
};

TEST_F(ShooterTest, TheComputerShootsOnceFiveSecondsAfterTakingThePlace) {
    ShooterController& s = PrepareKick(false);  // placed at the ball 40 frames ago
    EXPECT_TRUE(s.isAiShooter);
    Frames(FramesFor(5.f) - 40 - 2);
    EXPECT_FALSE(s.isShooted);
    EXPECT_FALSE(ball->shooted);
    Frames(4);
    EXPECT_TRUE(s.isShooted);
    const float power = ball->currentPower, dir = ball->currentDir;
    EXPECT_GE(power, 5.5f);  // the ball drew the computer's own numbers
    EXPECT_LE(power, 8.5f);
    Frames(FramesFor(10.f));
    EXPECT_EQ(ball->currentPower, power);
    EXPECT_EQ(ball->currentDir, dir);
    EXPECT_GT(ball->shootResultTimer, 9.f);  // never shot again
}

TEST_F(ShooterTest, AComputerWalkUpOfFiveSecondsFiresDuringTheWalkAndNotAgain) {
    ShooterController& s = Create(false);
    Frames(FramesFor(5.f) + 2);  // never placed: the timer counts from creation
    ASSERT_TRUE(s.isShooted);
    const float power = ball->currentPower;
    s.GoForUse();
    EXPECT_EQ(s.aiShooterTimer, 0.f);
    Frames(FramesFor(6.f));
    EXPECT_EQ(ball->currentPower, power);
    EXPECT_GT(ball->shootResultTimer, 5.f);
}

TEST_F(ShooterTest, TheUsersShooterNeverShootsByItself) {
    ShooterController& s = PrepareKick(true);
    EXPECT_FALSE(s.isAiShooter);
    Frames(FramesFor(12.f));
    EXPECT_GT(s.aiShooterTimer, 11.f);
    EXPECT_FALSE(s.isShooted);
    EXPECT_FALSE(ball->shooted);
}

struct FootCase {
    bool leftFoot;
    const char* marker;
    const char* kickState;
    J strikingToes;
};

class FootMarks : public ShooterTest, public ::testing::WithParamInterface<FootCase> {};

TEST_P(FootMarks, EachFootHasItsMarkAndStrikesTheBall) {
    const FootCase& c = GetParam();
    sk::Transform& mark = director->gameObject().Find(c.marker)->transform();
    mark.SetRotation(sk::Euler(0, c.leftFoot ? -8.f : 8.f, 0));
    ShooterController& s = PrepareKick(true, c.leftFoot);
    EXPECT_EQ(s.transform().position(), mark.position());
    EXPECT_EQ(s.anim->GetBool("isLeftFoot"), c.leftFoot);
    EXPECT_NE(s.transform().rotation(), mark.rotation());  // placing keeps the rotation
    s.Shoot(6.f, 1.f, 1.f);
    EXPECT_EQ(s.transform().rotation(), mark.rotation());
    const sk::Transform& toes = *sk::HumanoidRig::Find(s.transform())[c.strikingToes];
    const sk::Vector3 ballAt = ball->transform().position();
    EXPECT_LT(glm::length(ballAt - sk::Vector3(0.f, scenes::BallTuning::kRadius, 0.f)), 0.01f);
    for (int i = 0; i < 60 && !ball->shooted; ++i) Frames(1);
    ASSERT_TRUE(ball->shooted);
    EXPECT_EQ(s.anim->GetCurrentStateName(), c.kickState);
    // The pose drawn at the strike: the boot at the ball.
    EXPECT_LT(glm::length(toes.position() - ballAt), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shooter, FootMarks,
    ::testing::Values(FootCase{false, "ShooterCenterR", "KickRight", J::RightToes},
                      FootCase{true, "ShooterCenterL", "KickLeft", J::LeftToes}));

TEST_F(ShooterTest, TheKeeperIsToldToDiveBeforeTheBallIsStruck) {
    ShooterController& s = PrepareKick(true);
    keeper->currentSide = 0;
    s.Shoot(6.f, -2.6f, 1.8f);  // zone 1: the dive switches the side volumes on
    int diveFrame = -1, strikeFrame = -1;
    for (int i = 0; i < 60 && strikeFrame < 0; ++i) {
        Frames(1);
        if (diveFrame < 0 && keeper->sideTrigs->activeSelf()) diveFrame = i;
        if (ball->shooted) strikeFrame = i;
    }
    ASSERT_GE(diveFrame, 0);
    ASSERT_GE(strikeFrame, 0);
    EXPECT_LT(diveFrame, strikeFrame);
    constexpr float kLead =
        scenes::ShooterKickTiming::kStrike - scenes::ShooterKickTiming::kKeeperDive;
    EXPECT_NEAR((strikeFrame - diveFrame) * kDt, kLead, kDt * 1.5f);
}

TEST_F(ShooterTest, EachReactionComesUpAThirdOfTheTimeAndEndsInDestroyShooter) {
    ShooterController& s = PrepareKick(true);
    std::map<std::string, int> seen;
    constexpr int kPerOutcome = 240;
    for (bool goal : {true, false})
        for (int i = 0; i < kPerOutcome; ++i) {
            s.anim->Play("Prepare");
            Frames(1);
            s.ShootFinalization(goal);
            Frames(15);
            const std::string reaction = s.anim->GetCurrentStateName();
            ASSERT_EQ(reaction.rfind(goal ? "Happy" : "Sad", 0), 0u) << reaction;
            ++seen[reaction];
        }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [reaction, n] : seen)
        EXPECT_NEAR(n, kPerOutcome / 3, 26) << reaction;  // about 3.5 standard deviations

    bool destroyState = false;
    for (int i = 0; i < FramesFor(3.5f) && !destroyState; ++i) {
        Frames(1);
        destroyState = s.anim->IsInState("DestroyShooter");
    }
    EXPECT_TRUE(destroyState);
    EXPECT_NE(s.anim->GetBehaviour<DestroyShooterSMB>(), nullptr);
    EXPECT_NE(s.anim->GetBehaviour<PrepareShootSMB>(), nullptr);
}

TEST_F(ShooterTest, LineUpPoseForTheCaptainAndTheOthers) {
    for (bool captain : {false, true}) {
        ShooterController& s = Create(true);
        s.isCaptain = captain;
        Frames(1);
        s.BeforeAnim();
        Frames(15);
        EXPECT_EQ(s.anim->GetLayerWeight(1), 1.f);
        EXPECT_EQ(s.anim->GetCurrentStateName(1), captain ? "Captain" : "LineUp");
        sk::Destroy(s.gameObject());
        Frames(1);
    }
}

TEST_F(ShooterTest, TheWalkUpCarriesTheBodyTowardTheBallAndEndsByItself) {
    ShooterController& s = Create(true);
    Frames(1);
    s.WalkAnim();
    const sk::Transform& hips = *sk::HumanoidRig::Find(s.transform())[J::Hips];
    const float start = hips.position().z;
    Frames(FramesFor(3.f));
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Walk");
    EXPECT_GT(hips.position().z - start, 0.8f * scenes::kWalkUpDistance);
    Frames(FramesFor(0.6f));
    EXPECT_NE(s.anim->GetCurrentStateName(), "Walk");
}

}  // namespace
