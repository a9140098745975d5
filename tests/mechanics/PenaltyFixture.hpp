#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakeDirector.hpp"
#include "mechanics/BallScript.hpp"
#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/GoalPostCont.hpp"
#include "mechanics/KickSetup.hpp"
#include "mechanics/ShooterController.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/services/Device.hpp"
#include "scenes/match/BallPrefab.hpp"
#include "scenes/match/FigureBuilder.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/match/ShooterAnimator.hpp"
#include "scenes/match/SquadPrefabs.hpp"

// One end of the match scene as the game builds it: ground, goal, the real
// ball, keeper and shooter templates, the marks of a kick, and a fake
// director that passes the side choice, the dive and the report's reaction
// on to the keeper. The fixture plays the director's part of setting a kick
// up (placing, the ball hand-off, the kick's marks), so the kick clip's
// events drive the keeper's dive and the strike as in a match. Every frame is one fixed physics
// step.
class PenaltyWorld : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;
    // Where the keeper takes the line: just in front of it, facing the spot.
    static constexpr sk::Vector3 kKeeperSpot{0.f, 0.f, 10.75f};
    static constexpr sk::Vector3 kKeeperWait{5.5f, 0.f, 9.f};
    // The ball lies on the spot at the origin.
    static constexpr sk::Vector3 kRightFootSpot = scenes::kKickSpotFromBall;

    std::unique_ptr<sk::World> world;
    sk::Prefab ballPrefab = scenes::MakeBallPrefab();
    sk::Prefab keeperPrefab;
    sk::Prefab rightFooted;
    sk::Prefab leftFooted;
    scenes::GoalObjects goal;
    FakeDirector* director = nullptr;
    GoalKeeperController* keeper = nullptr;
    KickSetup kick;  // handed to the keeper, each shooter and each ball

    void SetUp() override {
        sk::Time::Reset();
        sk::Device::Reset();
        sk::Random::Seed(777);
        const std::vector<sk::Color> fans = {{0.8f, 0.1f, 0.1f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
        keeperPrefab =
            scenes::MakeKeeperPrefab({"Keeper", 1, 80}, scenes::KeeperLook(fans, 0, 1, "Keeper"));
        rightFooted = scenes::MakeShooterPrefab({"Right Foot", 9, 80, false, false},
                                                scenes::OutfieldLook(fans, 0, 1, "Right"));
        leftFooted = scenes::MakeShooterPrefab({"Left Foot", 11, 80, true, false},
                                               scenes::OutfieldLook(fans, 0, 1, "Left"));
        world = std::make_unique<sk::World>();
        world->GetSystem<sk::PhysicsWorld>();
        scenes::BuildPitchGround(*world);
        goal = scenes::BuildGoal(*world);
        world->BeginBuild();
        sk::GameObject& d = world->Create("Director");
        director = &d.AddComponent<FakeDirector>();
        d.AddComponent<SwipeTrail>();
        kick.shooterCenterR =
            &Marker(d, "ShooterCenterR", kRightFootSpot, sk::Quaternion(1, 0, 0, 0));
        kick.shooterCenterL =
            &Marker(d, "ShooterCenterL", {-kRightFootSpot.x, 0.f, kRightFootSpot.z},
                    sk::Quaternion(1, 0, 0, 0));
        kick.shooterBorn = &Marker(d, "ShooterBorn",
                                   kRightFootSpot - sk::Vector3(0.f, 0.f, scenes::kWalkUpDistance),
                                   sk::Quaternion(1, 0, 0, 0));
        kick.gkCenter = &Marker(d, "GKCenter", kKeeperSpot, sk::Euler(0, 180, 0));
        kick.gkWait = &Marker(d, "GKWait", kKeeperWait, sk::Euler(0, 180, 0));
        world->EndBuild();
        // Off to the side, as between kicks: a keeper made at the origin would
        // stand on the spot, and its move to the line would shove the ball.
        keeper = world->Instantiate(keeperPrefab, kKeeperWait, sk::Euler(0, 180, 0))
                     .GetComponent<GoalKeeperController>();
        director->keeper = keeper;
        Frames(1);
    }
    void TearDown() override { world.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kDt);
    }

    // A new ball on the spot, a shooter at it and the keeper on the line,
    // as the director prepares a kick; `userShoots`: the user's team kicks.
    ShooterController& PrepareKick(bool userShoots, bool leftFoot = false) {
        // The last kick's reaction (the ball's report reaches the keeper
        // through the director) plays out first, as it does between a
        // keeper's kicks in a match.
        for (int i = 0; i < 200 && keeper->anim->GetLayerWeight(1) > 0.f; ++i) Frames(1);
        if (ball) ball->DestroyThisBall();
        if (shooter) sk::Destroy(shooter->gameObject());
        kick.userKicks = userShoots;
        sk::GameObject& b = world->Instantiate(ballPrefab, {0.f, scenes::BallTuning::kRadius, 0.f},
                                               sk::Quaternion(1, 0, 0, 0));
        ball = b.GetComponent<BallScript>();
        ball->gk = keeper;
        ball->SetUpKick(kick);
        goal.goalPostCont->FindBallCollider(b.GetComponentInChildren<sk::CapsuleCollider>(true));
        shooter = world->Instantiate(leftFoot ? leftFooted : rightFooted)
                      .GetComponent<ShooterController>();
        shooter->SetUpKick(kick);
        keeper->SetUpKick(kick);
        shooter->BornPos();
        keeper->FindBall();
        Frames(1);
        shooter->PreAnim();
        shooter->GoForUse();
        keeper->GoCenterPosition();
        Frames(40);
        return *shooter;
    }

    // Frames until the ball reports (false if it never does within maxFrames).
    bool RunToReport(int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            if (ball && ball->reported()) return true;
            Frames(1);
        }
        return ball && ball->reported();
    }

    BallScript* ball = nullptr;
    ShooterController* shooter = nullptr;

  private:
    static sk::GameObject& Marker(sk::GameObject& parent, const char* name, const sk::Vector3& at,
                                  const sk::Quaternion& rotation) {
        sk::GameObject& m = parent.AddChild(name);
        m.transform().SetPositionAndRotation(at, rotation);
        return m;
    }
};
