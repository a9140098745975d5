#include "mechanics/ShooterController.hpp"

#include <string>

#include "mechanics/BallScript.hpp"
#include "mechanics/KickDirector.hpp"
#include "mechanics/KickSetup.hpp"
#include "mechanics/ShooterAnimParams.hpp"
#include "platform/animation/AnimationEvent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"

void ShooterController::Awake() {
    anim = GetComponent<sk::Animator>();
    matchScript = sk::FindObjectOfType<KickDirector>();
}

void ShooterController::SetUpKick(const KickSetup& kick) {
    userKicks = kick.userKicks;
    shooterCenterR = kick.shooterCenterR;
    shooterCenterL = kick.shooterCenterL;
    shooterBorn = kick.shooterBorn;
}

void ShooterController::Start() {
    ControlMode();
    FindBall();
}

void ShooterController::Update() {
    aiShooterTimer += sk::Time::deltaTime;
    if (isAiShooter && aiShooterTimer >= kAiShootDelay && !isShooted) {
        Shoot(kAiPower, 0.f, 0.f);
        isShooted = true;
    }
}

void ShooterController::OnAnimationEvent(const sk::AnimationEvent& e) {
    if (e.function == "AnimatorTimingForce")
        AnimatorTimingForce();
    else if (e.function == "GkTimingAnim")
        GkTimingAnim();
}

void ShooterController::BornPos() {
    if (shooterBorn) transform().SetPosition(shooterBorn->transform().position());
}

void ShooterController::BeforeAnim() {
    if (!anim) return;
    anim->SetLayerWeight(1, 1.f);
    anim->SetTrigger(isCaptain ? shooter_anim::kCaptain : shooter_anim::kLineUp);
}

void ShooterController::WalkAnim() {
    if (anim) anim->SetTrigger(shooter_anim::kWalk);
}

void ShooterController::PreAnim() {
    if (anim) anim->SetTrigger(shooter_anim::kPrepare);
}

void ShooterController::AfterAnim() {
    if (anim) anim->SetTrigger(shooter_anim::kRun);
}

void ShooterController::GoForUse() {
    aiShooterTimer = 0.f;
    if (anim) anim->SetBool(shooter_anim::kIsLeftFoot, isLeftFoot);
    const sk::Ref<sk::GameObject>& spot = isLeftFoot ? shooterCenterL : shooterCenterR;
    if (spot) transform().SetPosition(spot->transform().position());
}

void ShooterController::ControlMode() {
    isAiShooter = !userKicks;
}

void ShooterController::FindBall() {
    ballScript = sk::FindObjectOfType<BallScript>();
}

void ShooterController::Shoot(float power, float xDir, float yDir) {
    const sk::Ref<sk::GameObject>& spot = isLeftFoot ? shooterCenterL : shooterCenterR;
    if (spot) transform().SetRotation(spot->transform().rotation());
    if (anim) anim->SetTrigger(shooter_anim::kShoot);
    FindBall();
    if (ballScript) ballScript->Shoot(power, xDir, yDir);
}

void ShooterController::ShootFinalization(bool isGoal) {
    const int reaction = sk::Random::Int(0, 2);
    if (anim) anim->SetTrigger((isGoal ? shooter_anim::kHappy : shooter_anim::kSad).at(reaction));
}

void ShooterController::AnimatorTimingForce() {
    if (ballScript) ballScript->AddForce();
}

void ShooterController::GkTimingAnim() {
    if (matchScript) matchScript->GkFlyAnim();
}
