#pragma once

#include <array>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace sk {
class Animator;
}

// The keeper's hand and head targets for the inverse-kinematics pass.
//
// The weights are 0 or 1: what the hands and the head are to follow. None of
// them jumps in one frame: a hand reaching for the ball gets its weight over
// kReachSeconds; a hand letting go goes from where it held the ball back to
// the animated arm over kLetGoSeconds (a blend of the arm's pose, since a
// partly weighted reach for a ball behind the falling body bends the elbow
// wildly); the head's weight eases over kTurnSeconds, and a new look target
// takes over from the old one as long.
class IKControl : public sk::Behaviour {
  public:
    static constexpr float kReachSeconds = 0.08f;  // as quick as a save needs
    static constexpr float kLetGoSeconds = 0.3f;
    static constexpr float kTurnSeconds = 0.3f;

    sk::Ref<sk::Animator> animator;
    sk::Ref<sk::GameObject> handObj;  // the ball while reaching for it
    sk::Ref<sk::GameObject> lookObj;
    int rightWeight = 0;
    int leftWeight = 0;
    int headWeigth = 1;
    sk::Ref<sk::GameObject> lookForward;  // authored: straight ahead of the keeper

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layer) override;

    void FindTarget(sk::GameObject* target);
    void LookForward();

  private:
    static constexpr int kArmJoints = 3;  // upper arm, forearm, hand
    struct Arm {
        std::array<sk::Ref<sk::GameObject>, kArmJoints> joints;
        std::array<sk::Quaternion, kArmJoints> shown{};      // the final pose of the last frame
        std::array<sk::Quaternion, kArmJoints> letGoFrom{};  // the pose the hand let go in
        float weight = 0.f;                                  // the reach's eased weight
        float letGo = 1.f;  // 0 to 1 through letting go; 1: not letting go
    };
    void StepArm(Arm& arm, int target, float dt);

    std::array<Arm, 2> arms_;  // left, right
    float head_ = 1.f;
    sk::Ref<sk::GameObject> lookingAt_;  // the look target the turn is toward
    sk::Vector3 lookFrom_{0.f};          // where the head looked when it changed
    sk::Vector3 lookedAt_{0.f};          // where it looked last frame
    float turn_ = 1.f;                   // 0 to 1 through a change of target
    bool looked_ = false;                // lookedAt_ holds a position
};
