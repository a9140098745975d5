#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeDirector.hpp"
#include "mechanics/BallScript.hpp"
#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/GoalPostCont.hpp"
#include "mechanics/IKControl.hpp"
#include "mechanics/KickSetup.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/services/Device.hpp"
#include "scenes/match/BallPrefab.hpp"
#include "scenes/match/GoalBuilder.hpp"

// The goal end of the match scene as the game builds it: ground, goal (frame,
// nets, volumes, target and tap areas) and the real ball template, with a
// fake director that records the ball's report, commentary and sounds, and a
// keeper far from the goal. Every frame is one fixed physics step.
class BallWorld : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;  // s, one fixed step per frame
    static constexpr float kSpotHeight = scenes::BallTuning::kRadius;
    // Frames from the kick to the report of a shot that never went in: 2.6 s.
    static constexpr int kMissReportFrames = 130;
    // Frames from the goal-line crossing to the report: 0.8 s.
    static constexpr int kGoalReportFrames = 40;

    std::unique_ptr<sk::World> world;
    sk::Prefab ballPrefab = scenes::MakeBallPrefab();
    scenes::GoalObjects goal;
    FakeDirector* director = nullptr;
    SwipeTrail* swipe = nullptr;
    GoalKeeperController* keeper = nullptr;
    IKControl* keeperIk = nullptr;
    KickSetup kick;  // handed to every new ball

    void SetUp() override {
        sk::Time::Reset();
        sk::Device::Reset();
        sk::Random::Seed(20240611);
        world = std::make_unique<sk::World>();
        world->GetSystem<sk::PhysicsWorld>();
        scenes::BuildPitchGround(*world);
        goal = scenes::BuildGoal(*world);
        world->BeginBuild();
        sk::GameObject& d = world->Create("Director");
        director = &d.AddComponent<FakeDirector>();
        swipe = &d.AddComponent<SwipeTrail>();
        sk::GameObject& k = world->Create("FarKeeper");
        k.transform().SetPosition({0.f, 0.f, -40.f});
        keeperIk = &k.AddComponent<IKControl>();
        keeper = &k.AddComponent<GoalKeeperController>();
        Author();
        world->EndBuild();
        Frames(1);
    }
    // More of the scene, built before the first frame (inside the build).
    virtual void Author() {}
    void TearDown() override { world.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kDt);
    }

    // A new ball on the spot, started, with the goal's net given its capsule.
    BallScript& NewBall() {
        if (ball_) ball_->DestroyThisBall();
        sk::GameObject& o = world->Instantiate(ballPrefab, {0.f, kSpotHeight, 0.f},
                                               sk::Quaternion{1.f, 0.f, 0.f, 0.f});
        ball_ = o.GetComponent<BallScript>();
        ball_->gk = keeper;
        ball_->SetUpKick(kick);
        goal.goalPostCont->FindBallCollider(o.GetComponentInChildren<sk::CapsuleCollider>(true));
        Frames(1);
        return *ball_;
    }

    // What a shot did, frames counted from the kick.
    static constexpr float kMarkZ = scenes::GoalLayout::kGoalLineZ - 0.15f;

  public:
    struct Flight {
        // Where the ball's centre crossed the plane kMarkZ, just in front of
        // the frame (so before any frame or net contact), interpolated
        // between steps; none if it never got there.
        std::optional<sk::Vector3> atMark;
        int goalFrame = -1;     // isGoal turned true
        int decidedFrame = -1;  // goalResultSended turned true
        int reportFrame = -1;   // the report went to the director
        float maxZ = 0.f;       // m, farthest the ball's centre got
        bool isGoal = false;
        struct Line {
            int frame;
            int kind;  // BallScript's kTalk kinds
        };
        std::vector<Line> lines;   // miss lines as the director was asked for them
        int frameSoundFrame = -1;  // effect 16 started
    };

  protected:
    // Shoots as the shooter does: Shoot, then the kick (its animation event)
    // a frame later, then runs until the report or maxFrames.
    Flight Kick(BallScript& b, float power, float x, float y, int maxFrames = 200) {
        b.Shoot(power, x, y);
        Frames(1);
        b.AddForce();
        return Follow(b, maxFrames);
    }
    // Runs a kicked ball until its report or maxFrames.
    Flight Follow(BallScript& b, int maxFrames = 200) {
        Flight f;
        size_t missesBefore = director->misses.size();
        sk::Vector3 before = b.transform().position();
        for (int i = 1; i <= maxFrames && !b.reported(); ++i) {
            Frames(1);
            const sk::Vector3 now = b.transform().position();
            if (!f.atMark && before.z < kMarkZ && now.z >= kMarkZ)
                f.atMark = before + (now - before) * ((kMarkZ - before.z) / (now.z - before.z));
            f.maxZ = std::max(f.maxZ, now.z);
            before = now;
            if (b.isGoal && f.goalFrame < 0) f.goalFrame = i;
            if (b.goalResultSended && f.decidedFrame < 0) f.decidedFrame = i;
            if (b.reported()) f.reportFrame = i;
            for (; missesBefore < director->misses.size(); ++missesBefore)
                f.lines.push_back({i, director->misses[missesBefore]});
            if (f.frameSoundFrame < 0 && LastSound() == BallScript::kFrameSound)
                f.frameSoundFrame = i;
        }
        f.isGoal = b.isGoal;
        return f;
    }

    BallScript* ball() const { return ball_; }
    // The effect last played (-1 for none).
    int LastSound() const { return director->lastEffect(); }

  private:
    BallScript* ball_ = nullptr;
};
