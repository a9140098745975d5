#pragma once

#include "mechanics/TrainingShooter.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class Animator;
}
class TrainingBall;
class TrainingManager;

// The training ground's kicker: stands at the ball for each shot ("Tra"),
// kicks on the power control's release ("Shoot") and strikes the ball at the
// kicking clip's event AnimatorTimingForce.
class TrainingPlayer : public TrainingShooter {
  public:
    // Authored.
    bool isLeftFoot = false;
    // Kicking spots for a right-footed and a left-footed run-up; the figure
    // always takes shooterCenter's rotation.
    sk::Ref<sk::GameObject> shooterCenter;
    sk::Ref<sk::GameObject> shooterCenterL;

    sk::Ref<sk::Animator> anim;
    bool shootsDone = false;  // the training is over: the figure stays where it is
    sk::Ref<TrainingManager> trainingManager;
    sk::Ref<TrainingBall> trainingBall;

    void Awake() override;
    void OnAnimationEvent(const sk::AnimationEvent& e) override;

    void Shoot(float power, float xDir, float yDir) override;
    void AnimatorTimingForce();
    void AnotherShoot();
};
