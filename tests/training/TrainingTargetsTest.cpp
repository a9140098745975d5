/*
 * Moves the ball by hand in a training scene with three targets and checks what a hit does:
 * colour, particles, sound, the two-second hand-over to the next target, and the end of the
 * practice after the last one. SetUp collects the targets and the AudioManager that the helpers
 * read. BallInto and BallAway each spend one physics frame, and the tests subtract those frames
 * when they count towards the hand-over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/AudioManager.hpp"
#include "mechanics/PowerButton.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Text.hpp"
#include "training/TrainingBall.hpp"
#include "training/TrainingLobut.hpp"
#include "training/TrainingPlayer.hpp"
#include "training/TrainingSceneFixture.hpp"

namespace {

// At 0.02 s a frame, two seconds are 100 frames, so the counts 98 and 102 below mean 1.96 s and
// 2.04 s, two frames clear of the hand-over on either side.
constexpr float kStep = 0.02f;  // one fixed physics step per frame
// Frames of kStep either side of the two-second hand-over.
constexpr int kJustBeforeHandOver = 98, kJustAfterHandOver = 102;

class TrainingTargets : public TrainingSceneTest {
  protected:
    void SetUp() override {
        OpenTraining(3);
        sk::GameObject* root = world->Find("Targets");
        ASSERT_NE(root, nullptr);
        for (const sk::Transform* t : root->transform().children())
            targets.push_back(t->gameObject().GetComponent<TrainingLobut>());
        // The helpers and tests index targets 0 to 2 unchecked, so a wrong count has to stop the
        // test here.
        ASSERT_EQ(targets.size(), 3u);
        sounds = sk::FindObjectOfType<AudioManager>();
    }

    bool Shown(int i) const { return targets[i]->gameObject().activeSelf(); }
    // Read from target 0 whichever target is meant, because the targets share one material; that
    // is how a blue second target can be checked through the first.
    sk::Color Colour() const { return targets[0]->lobutMat->color(); }
    bool Green() const { return Colour() == targets[0]->green; }
    bool Blue() const { return Colour() == targets[0]->blue; }
    const sk::AudioClip* LastClip() const {
        return sounds->GetComponent<sk::AudioSource>()->clip.get();
    }
    const sk::AudioClip* HitClip() const {
        return sounds->clips[TrainingLobut::kHitSound].Get().get();
    }

    // Puts the ball into the target's volume (or far from every target) and
    // steps once, so the physics reports what it entered.
    void BallInto(int i) {
        TrainingBall& ball = *manager->trainingBall;
        ball.transform().SetPosition(targets[i]->transform().position());
        // With its speed cleared, the ball does not carry an earlier motion out of the volume
        // during the step.
        ball.ballRigid->SetVelocity(sk::Vector3{0.f});
        Frames(1, kStep);
    }
    void BallAway() {
        // Leaving the volume lets a later BallInto count as a new entry.
        manager->trainingBall->transform().SetPosition({0.f, 0.5f, 4.f});
        Frames(1, kStep);
    }

    std::vector<TrainingLobut*> targets;
    AudioManager* sounds = nullptr;
};

TEST_F(TrainingTargets, AHitTurnsTheTargetGreenAndTheNextOneComesTwoSecondsLater) {
    ASSERT_TRUE(Shown(0));
    ASSERT_FALSE(Shown(1));
    ASSERT_FALSE(Shown(2));
    ASSERT_TRUE(Blue());

    // A target not yet shown cannot be hit.
    BallInto(1);
    EXPECT_TRUE(Blue());
    EXPECT_FALSE(Shown(1));
    BallAway();

    // Only a sphere counts: a box flying through does nothing.
    world->BeginBuild();
    sk::GameObject& box = world->Create("Box");
    box.transform().SetPosition(targets[0]->transform().position());
    // Without gravity the box stays inside the target for both frames instead of falling out.
    box.AddComponent<sk::Rigidbody>().useGravity = false;
    box.AddComponent<sk::BoxCollider>().size = sk::Vector3{0.2f};
    world->EndBuild();
    Frames(2, kStep);
    EXPECT_TRUE(Blue());
    EXPECT_FALSE(targets[0]->particle->isPlaying());
    // Removed before the ball arrives, so what follows can only come from the ball.
    sk::Destroy(box);

    BallInto(0);
    EXPECT_TRUE(Green()) << "the shared material turns";
    EXPECT_TRUE(targets[0]->particle->isPlaying());
    EXPECT_EQ(LastClip(), HitClip());
    ASSERT_NE(HitClip(), nullptr);
    BallAway();

    // BallInto and BallAway have already used two frames, so 96 more bring the count to 98.
    Frames(kJustBeforeHandOver - 2, kStep);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    // Four more frames take the count from 98 to 102, across the hand-over.
    Frames(kJustAfterHandOver - kJustBeforeHandOver, kStep);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Blue()) << "the next target shows in blue";
    // Only the last target moves the tutorial on; a hit on the first leaves its step alone.
    EXPECT_EQ(manager->tutoNum, TrainingManager::kFirstStep);
}

TEST_F(TrainingTargets, ASecondHitBeforeItHidesPlaysAgainAndShowsTheSameNextTarget) {
    BallInto(0);
    BallAway();
    Frames(48, kStep);  // a second after the first hit
    // Colour, particles and clip are put back by hand, so the checks after the second hit pass
    // only if that hit sets them again.
    targets[0]->lobutMat->SetColor(targets[0]->blue);
    targets[0]->particle->Stop();
    targets[0]->particle->Clear();
    sounds->GetComponent<sk::AudioSource>()->clip = nullptr;

    BallInto(0);
    EXPECT_TRUE(Green());
    EXPECT_TRUE(targets[0]->particle->isPlaying());
    EXPECT_EQ(LastClip(), HitClip());
    BallAway();

    // Two seconds after the first hit the next target shows ...
    Frames(kJustAfterHandOver - 52, kStep);
    // 52 frames had passed after the second BallAway and 50 more follow, which makes 102 since the
    // first hit.
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    // ... and the second hit's hand-over, due a second later, shows no other.
    Frames(60, kStep);
    // The count is now 162. The second hit fell in frame 51, so its own 100 frames are over as
    // well.
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(manager->tutoNum, TrainingManager::kFirstStep);
}

TEST_F(TrainingTargets, TheLastTargetEndsThePracticeAtOnce) {
    // NextBut is pressed until the shooting step, so that the end of practice is reached from the
    // step it normally follows.
    for (int i = TrainingManager::kFirstStep; i < TrainingManager::kShootingStep; ++i)
        manager->NextBut();
    // Swapping the visible target by hand skips the first two hits and their waits.
    targets[0]->gameObject().SetActive(false);
    targets[2]->gameObject().SetActive(true);

    BallInto(2);
    EXPECT_FALSE(Shown(2)) << "hidden in the frame of the hit";
    EXPECT_EQ(manager->tutoNum, TrainingManager::kDoneStep);
    EXPECT_EQ(manager->tutText->text, "Well done");
    EXPECT_TRUE(manager->tutoGroup.front()->activeSelf());
    EXPECT_FALSE(manager->swipeTrail->enabled());
    EXPECT_TRUE(manager->trainingPlayer->shootsDone);
    EXPECT_FALSE(manager->powerButton->canShoot);

    // The last ball still ends: no ball is placed, the kicker stays where he
    // is, and the shot opens again but cannot aim.
    TrainingPlayer& player = *manager->trainingPlayer;
    // A spot chosen by the test, so that any repositioning of the kicker would show as a
    // difference.
    const sk::Vector3 where{1.f, 0.f, 2.f};
    player.transform().SetPosition(where);
    manager->trainingBall->DestroyThisBall();
    Frames(1, kStep);
    EXPECT_EQ(manager->trainingBall.get(), nullptr);
    EXPECT_EQ(sk::FindObjectOfType<TrainingBall>(), nullptr);
    EXPECT_EQ(player.transform().position(), where);
    EXPECT_TRUE(manager->powerButton->canShoot);
    SwipeTrail& swipe = *manager->swipeTrail;
    // A point in the world is projected through the shooting camera, since the input takes screen
    // coordinates.
    const sk::Vector3 goal = swipe.shootCam->WorldToScreenPoint({0.f, 1.f, 11.f});
    auto& input = world->GetSystem<sk::InputSystem>();
    input.Press({goal.x, goal.y});
    Frames(10, kStep);
    // Ten frames of holding the press leave no line and no pressed button, although canShoot is
    // true again.
    EXPECT_FALSE(swipe.lineDrawed);
    EXPECT_FALSE(manager->powerButton->pressed);
    input.Release();
    Frames(1, kStep);
    EXPECT_EQ(manager->tutoNum, TrainingManager::kDoneStep);
}

}  // namespace
