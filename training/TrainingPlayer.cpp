/*
 * Splits a kick in two: Shoot starts the animation and passes power and direction to the ball,
 * then the clip's event adds the force and closes the shot through the manager. The ball found in
 * the first half is kept for the second.
 */
#include "training/TrainingPlayer.hpp"

#include "platform/animation/AnimationEvent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/World.hpp"
#include "training/TrainingAnimParams.hpp"
#include "training/TrainingBall.hpp"
#include "training/TrainingManager.hpp"

void TrainingPlayer::Awake() {
    anim = GetComponent<sk::Animator>();
    trainingManager = sk::FindObjectOfType<TrainingManager>();
}

void TrainingPlayer::OnAnimationEvent(const sk::AnimationEvent& e) {
    if (e.function == "AnimatorTimingForce") AnimatorTimingForce();
}

void TrainingPlayer::Shoot(float power, float xDir, float yDir) {
    if (shooterCenter) transform().SetRotation(shooterCenter->transform().rotation());
    if (anim) anim->SetTrigger(training_anim::kShoot);
    // Looked up at every kick, since the ball on the spot changes between shots.
    trainingBall = sk::FindObjectOfType<TrainingBall>();
    if (trainingBall) trainingBall->Shoot(power, xDir, yDir);
}

void TrainingPlayer::AnimatorTimingForce() {
    if (trainingBall) trainingBall->AddForce();
    // Runs even if no ball was found.
    if (trainingManager) trainingManager->CanShoot(false);
}

void TrainingPlayer::AnotherShoot() {
    if (shootsDone) return;
    if (anim) anim->SetBool(training_anim::kIsLeftFoot, isLeftFoot);
    // With isLeftFoot set and shooterCenterL empty, the figure keeps its position; shooterCenter
    // is no fallback.
    const sk::Ref<sk::GameObject>& spot = isLeftFoot ? shooterCenterL : shooterCenter;
    if (spot) transform().SetPosition(spot->transform().position());
    if (shooterCenter) transform().SetRotation(shooterCenter->transform().rotation());
    if (anim) anim->SetTrigger(training_anim::kTra);
}
