#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/AudioManager.hpp"
#include "match/HudIO.hpp"
#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/IKControl.hpp"
#include "mechanics/PowerButton.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "scenes/match/BallPrefab.hpp"
#include "training/TrainingBall.hpp"
#include "training/TrainingPlayer.hpp"
#include "training/TrainingSceneFixture.hpp"

namespace {

// Every frame one fixed physics step, so contacts fall on known frames.
constexpr float kStep = 0.02f;

class TrainingBallTest : public TrainingSceneTest {
  protected:
    void SetUp() override { OpenTraining(11); }

    TrainingBall& Ball() { return *manager->trainingBall; }
    sk::Rigidbody& Body() { return *Ball().ballRigid; }
    // The effect the scene's sound player last started (-1 for none).
    int LastSound() const {
        const auto* sounds = sk::FindObjectOfType<AudioManager>();
        const auto* source = sounds->GetComponent<sk::AudioSource>();
        for (size_t i = 0; i < sounds->clips.size(); ++i)
            if (source->clip && source->clip == sounds->clips[i].Get()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(TrainingBallTest, VolumeZeroStopsTheBallOnlyBelowPowerEightAndAHalf) {
    struct Row {
        float power;
        bool stopped;
    };
    // The match ball keeps its speed from power 8; the training ball only from 8.5.
    for (const Row row :
         {Row{7.9f, true}, Row{8.f, true}, Row{8.49f, true}, Row{8.5f, false}, Row{9.5f, false}}) {
        SCOPED_TRACE(row.power);
        Ball().transform().SetPosition({0.f, 0.5f, 4.f});  // out of the volume for a step
        Frames(1, kStep);
        Ball().Shoot(row.power, 0.f, 0.6f);
        // Just in front of volume 0 (12.55-12.85 m behind the spot) inside the net.
        Ball().transform().SetPosition({0.f, 0.8f, 12.45f});
        Body().SetVelocity({0.3f, 0.5f, 6.f});
        Frames(2, kStep);
        ASSERT_GT(Ball().transform().position().z, 12.55f);
        if (row.stopped)
            EXPECT_NEAR(Body().velocity().z, 0.f, 1e-3f);
        else
            EXPECT_GT(Body().velocity().z, 5.f);
        EXPECT_GT(Body().velocity().x, 0.2f) << "only the forward speed is touched";
    }
}

TEST_F(TrainingBallTest, AKeeperContactStopsTheBallAndPushesItBackGently) {
    world->BeginBuild();
    sk::GameObject& keeper = world->Create("Keeper");
    keeper.AddComponent<IKControl>();
    keeper.AddComponent<GoalKeeperController>();
    sk::GameObject& body = keeper.AddChild("Body");
    body.transform().SetPosition({0.f, 0.5f, 5.f});
    body.AddComponent<sk::BoxCollider>().size = {3.f, 1.f, 0.3f};
    world->EndBuild();
    Ball().Shoot(6.f, 0.f, 0.2f);
    Frames(1, kStep);
    Ball().AddForce();
    float fastest = 0.f;
    for (int i = 0; i < 60 && Body().velocity().z >= 0.f; ++i) {
        fastest = std::max(fastest, Body().velocity().z);
        Frames(1, kStep);
    }
    ASSERT_GT(fastest, 15.f) << "the ball flew at the keeper";
    // Stopped dead, then (0, 0, -1) N·s on 0.45 kg (less a step of drag); the
    // match ball gets -1.2.
    const sk::Vector3 v = Body().velocity();
    EXPECT_NEAR(v.z, -1.f / scenes::BallTuning::kMass / (1.f + scenes::BallTuning::kDrag * kStep),
                0.01f);
    EXPECT_NEAR(v.x, 0.f, 0.05f);
    EXPECT_NEAR(v.y, 0.f, 0.25f);  // one step of gravity at most
}

TEST_F(TrainingBallTest, AKickedBallEndsThreeSecondsLaterAndTheNextShotIsSetUp) {
    for (int i = TrainingManager::kFirstStep; i < TrainingManager::kShootingStep; ++i)
        manager->NextBut();
    TrainingBall* first = &Ball();
    PowerButton& power = *manager->powerButton;
    ASSERT_TRUE(power.enabled());
    ASSERT_FALSE(first->capsule->enabled()) << "the net ignores a ball far from it";
    // As the power control fires it: the kicker's Shoot, the kick at the clip's event.
    manager->trainingPlayer->Shoot(6.5f, 0.4f, 1.f);
    EXPECT_FALSE(power.enabled()) << "the HUD takes the power control away at the shot";
    int kicked = -1, capsuleOn = -1, replaced = -1;
    for (int i = 0; i < 400 && replaced < 0; ++i) {
        Frames(1, kStep);
        if (manager->trainingBall != first) replaced = i;
        if (replaced < 0 && kicked < 0 && first->shooted) {
            kicked = i;
            EXPECT_TRUE(LastSound() == TrainingBall::kKickSoundA ||
                        LastSound() == TrainingBall::kKickSoundB)
                << LastSound();
            EXPECT_FALSE(manager->powerButton->canShoot) << "shooting is off from the kick";
        }
        if (replaced < 0 && capsuleOn < 0 && first->capsule->enabled()) capsuleOn = i;
    }
    ASSERT_GE(kicked, 0);
    EXPECT_GT(capsuleOn, kicked) << "volume 3 at the goal switches the net capsule on";
    ASSERT_NE(manager->trainingBall.get(), nullptr);
    ASSERT_NE(manager->trainingBall.get(), first);
    // The timer passes 3 s on the 151st frame after the kick's (3.02 s).
    EXPECT_EQ(replaced - kicked, 151);
    EXPECT_EQ(manager->trainingBall->transform().position(),
              manager->penaltySpot->transform().position());
    EXPECT_TRUE(manager->powerButton->canShoot);
    EXPECT_TRUE(manager->swipeTrail->canShoot);
    Frames(1, kStep);  // the new ball starts and gives the power control back
    EXPECT_TRUE(manager->powerButton->enabled());
}

TEST_F(TrainingBallTest, TheKickSoundsTwoOrThreeAboutEvenly) {
    int twos = 0, threes = 0;
    constexpr int kKicks = 400;
    for (int i = 0; i < kKicks; ++i) {
        Ball().AddForce();
        const int sound = LastSound();
        twos += sound == TrainingBall::kKickSoundA;
        threes += sound == TrainingBall::kKickSoundB;
    }
    EXPECT_EQ(twos + threes, kKicks);
    // Binomial(400, 1/2): 4.5 standard deviations either side.
    EXPECT_NEAR(twos, kKicks / 2, 45);
}

}  // namespace
