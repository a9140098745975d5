/*
 * Runs one practice shot from aim to removal. Shoot stores the aim, AddForce turns it into a kick
 * and starts the clock, and Update ends the ball when its time is up. Meanwhile trigger volumes
 * and keeper contacts alter its flight. On ending, the ball clears the manager's reference to it
 * and requests the next shot, so each ball leads to the following one.
 */
#include "training/TrainingBall.hpp"

#include "match/AudioManager.hpp"
#include "match/HudIO.hpp"
#include "mechanics/BallScript.hpp"
#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/Triggerer.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "training/TrainingManager.hpp"

namespace {
// A timer summed from frames reaches 3 s a hair early or late; it must pass it.
constexpr float kTimerTolerance = 1e-4f;
}  // namespace

void TrainingBall::Awake() {
    ballRigid = GetComponent<sk::Rigidbody>();
    capsule = gameObject().GetComponentInChildren<sk::CapsuleCollider>(true);
}

void TrainingBall::Start() {
    trainingManager = sk::FindObjectOfType<TrainingManager>();
    audioManager = sk::FindObjectOfType<AudioManager>();
    hudIO = sk::FindObjectOfType<HudIO>();
    if (hudIO) hudIO->TrainingNewShoot();
    if (capsule) capsule->SetEnabled(false);
}

// Only records the shot; the ball does not move until AddForce, which reads these values and so
// has to come after.
void TrainingBall::Shoot(float power, float xDir, float yDir) {
    shootResultTimer = 0.f;
    currentPower = power;
    currentDir = xDir;
    currentHeight = BallScript::UserHeight(power, yDir);
    if (hudIO) hudIO->ShootedBall();
}

void TrainingBall::AddForce() {
    if (!ballRigid) return;
    BallScript::Kick(*ballRigid, currentPower, currentDir, currentHeight);
    shooted = true;
    if (audioManager) audioManager->PlayThisSound(sk::Random::Int(kKickSoundA, kKickSoundB));
}

void TrainingBall::Update() {
    if (!shooted) return;
    shootResultTimer += sk::Time::deltaTime;
    // With frames of 1/60 s, frame 180 brings the sum to about 3 s and does not pass; frame 181,
    // at about 3.017 s, does.
    if (shootResultTimer > kLifeAfterKick + kTimerTolerance) DestroyThisBall();
}

void TrainingBall::TrigPlay(int num) {
    switch (num) {
        case Triggerer::kCutForwardSpeed:
            // Only the speed along z is removed, so a weak shot keeps its sideways and vertical
            // motion. A power of exactly 8.5 is not cut.
            if (currentPower < kCutSpeedBelowPower && ballRigid) {
                const sk::Vector3 v = ballRigid->velocity();
                ballRigid->SetVelocity({v.x, v.y, 0.f});
            }
            break;
        case Triggerer::kNetCapsuleOn:
            if (capsule) capsule->SetEnabled(true);
            break;
        default:
            break;
    }
}

void TrainingBall::OnTriggerEnter(sk::Collider& other) {
    if (const auto* t = other.GetComponent<Triggerer>()) TrigPlay(t->trigNum);
}

void TrainingBall::OnCollisionEnter(const sk::Collision& collision) {
    if (!collision.collider || !ballRigid) return;
    // Searching the parents lets a hit on any collider beneath the keeper's object count.
    if (!collision.collider->gameObject().GetComponentInParent<GoalKeeperController>()) return;
    // The velocity is cleared first so that the rebound comes from the push alone, whatever the
    // shot's speed.
    ballRigid->SetVelocity(sk::Vector3{0.f});
    ballRigid->AddForce({0.f, 0.f, kKeeperPushBack}, sk::ForceMode::Impulse);
}

void TrainingBall::DestroyThisBall() {
    sk::Destroy(gameObject());
    SetEnabled(false);
    if (trainingManager) {
        // This must come before NewShoot, because CreateBall makes no new ball while the reference
        // is set.
        trainingManager->trainingBall.reset();
        trainingManager->NewShoot();
    }
}
