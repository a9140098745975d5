#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class Animator;
}
class BallScript;
class KickDirector;
struct KickSetup;

// The kicker: places the figure, drives its animation from the line-up
// through the run-up and the kick to the reaction, fires the computer's shot
// by itself and hands the shot to the ball. The kicking clip raises two
// events: GkTimingAnim (the keeper dives) and AnimatorTimingForce (the ball
// is struck).
class ShooterController : public sk::Behaviour {
  public:
    // Seconds a computer shooter waits, counted from creation or GoForUse.
    static constexpr float kAiShootDelay = 5.f;
    // Placeholder shot of a computer shooter; the ball draws its own numbers.
    static constexpr float kAiPower = 8.f;

    // Authored on the template.
    std::string actorName;
    int overall = 0;
    int num = 0;
    bool isLeftFoot = false;
    bool isCaptain = false;

    sk::Ref<sk::Animator> anim;
    sk::Ref<BallScript> ballScript;
    sk::Ref<KickDirector> matchScript;  // whoever runs the kicks: told when the keeper dives
    // Handed over with the kick; a figure with nothing handed over (the line-up, the
    // celebration) never shoots by itself.
    bool userKicks = true;
    bool isAiShooter = false;
    bool isShooted = false;
    float aiShooterTimer = 0.f;  // s
    sk::Ref<sk::GameObject> shooterCenterR;
    sk::Ref<sk::GameObject> shooterCenterL;
    sk::Ref<sk::GameObject> shooterBorn;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAnimationEvent(const sk::AnimationEvent& e) override;

    // Who kicks and the marks; before the figure's first frame.
    void SetUpKick(const KickSetup& kick);
    void BornPos();
    void BeforeAnim();
    void WalkAnim();
    void PreAnim();
    void AfterAnim();
    void GoForUse();
    void ControlMode();
    void FindBall();
    void Shoot(float power, float xDir, float yDir);
    void ShootFinalization(bool isGoal);
    void AnimatorTimingForce();
    void GkTimingAnim();
};
