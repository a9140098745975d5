#include "mechanics/BallScript.hpp"

#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/GoalLineTech.hpp"
#include "mechanics/KickDirector.hpp"
#include "mechanics/KickSetup.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "mechanics/Triggerer.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/WiringFault.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/services/Device.hpp"

namespace {
// The kick impulse per unit of aim x, height and power, times the fixed step (N·s).
constexpr float kSideImpulse = 50.f;
constexpr float kLiftImpulse = 90.f;
constexpr float kForwardImpulse = 80.f;
// N·m about the world axes for one step: the kick's spin.
const sk::Vector3 kKickTorque{300.f, 150.f, 0.f};
// The computer's shot: uniform reals (power, aim x m, height m); its strength plays no part.
constexpr float kAiPowerMin = 5.5f, kAiPowerMax = 8.5f;
constexpr float kAiDirMax = 3.9f;
constexpr float kAiHeightMax = 3.f;
// Zone bands of aim x, m.
constexpr float kInnerBand = 0.9f;
constexpr float kOuterBand = 1.3f;
constexpr float kBeyondPost = 4.f;
// A timer summed from 0.02 s frames reaches 1.8 a hair late or early.
constexpr float kTimerTolerance = 1e-4f;
}  // namespace

int BallScript::ZoneOf(float d, float h) {
    const bool high = h > kZoneHighAbove;
    if (d > kOuterBand && d < kBeyondPost) return high ? 9 : 10;
    if (d > kInnerBand && d <= kOuterBand) return high ? 7 : 8;
    if (d >= -kOuterBand && d < -kInnerBand) return high ? 3 : 4;
    if (d > -kBeyondPost && d < -kOuterBand) return high ? 1 : 2;
    return 0;
}

float BallScript::UserHeight(float power, float yDir) {
    const float height = yDir < kLowAimBelow ? yDir + kLowAimLift : yDir;
    return power > kLiftAbovePower ? (power - 7.f) + height : height;
}

void BallScript::Kick(sk::Rigidbody& body, float power, float aimX, float height) {
    const float s = sk::Time::fixedDeltaTime;
    body.AddRelativeForce(
        {aimX * kSideImpulse * s, height * kLiftImpulse * s, power * kForwardImpulse * s},
        sk::ForceMode::Impulse);
    body.AddTorque(kKickTorque, sk::ForceMode::Force);
}

void BallScript::Awake() {
    ballRigid = GetComponent<sk::Rigidbody>();
    ballScript = this;
    capsule = gameObject().GetComponentInChildren<sk::CapsuleCollider>(true);
}

void BallScript::Start() {
    matchScript = sk::FindObjectOfType<KickDirector>();
    goalLineTech = sk::FindObjectOfType<GoalLineTech>();
    if (matchScript) swipeTrail = matchScript->GetComponent<SwipeTrail>();
    // Every check runs, so one start names every missing reference.
    bool ok = sk::Require(*this, ballRigid, "ballRigid (its Rigidbody)");
    ok &= sk::Require(*this, capsule, "capsule (the net's CapsuleCollider below it)");
    ok &= sk::Require(*this, matchScript, "matchScript (the scene's KickDirector)");
    ok &= sk::Require(*this, swipeTrail, "swipeTrail (a SwipeTrail beside the director)");
    ok &= sk::Require(*this, goalLineTech, "goalLineTech (the goal's GoalLineTech)");
    if (!ok) return;
    capsule->SetEnabled(false);
    goalLineTech->DefineBall();
}

void BallScript::SetUpKick(const KickSetup& kick) {
    userKicks = kick.userKicks;
}

void BallScript::Shoot(float power, float xDir, float yDir) {
    shootResultTimer = 0.f;
    if (userKicks) {
        currentPower = power;
        currentDir = xDir;
        currentHeight = UserHeight(power, yDir);
    } else {
        currentPower = sk::Random::Real(kAiPowerMin, kAiPowerMax);
        currentDir = sk::Random::Real(-kAiDirMax, kAiDirMax);
        currentHeight = sk::Random::Real(0.f, kAiHeightMax);
    }
    WillBallGo();
    matchScript->BallShot();
    swipeTrail->SwitchTrail(false);
}

void BallScript::WillBallGo() {
    goingSide = ZoneOf(currentDir, currentHeight);
    if (gk) gk->BallGoingTo(goingSide, currentPower);
}

void BallScript::AddForce() {
    matchScript->PlayEffect(kKickSound);
    Kick(*ballRigid, currentPower, currentDir, currentHeight);
    shooted = true;
    matchScript->FollowBall();
    swipeTrail->CloseTrail();
}

void BallScript::Update() {
    if (!shooted) return;
    shootResultTimer += sk::Time::deltaTime;
    if (goalResultSended) return;
    if (shootResultTimer + kTimerTolerance < kDecideSeconds && !isGoal) return;
    if (gk) gk->LookForward();
    capsule->SetEnabled(true);
    goalResultSended = true;
    if (!isGoal && !isntAut) matchScript->TalkMiss(kTalkOffTarget);
    StartRoutine(LateResult());
}

sk::Routine BallScript::LateResult() {
    co_await sk::Seconds(kReportDelay);
    reported_ = true;
    matchScript->ShootFinished(isGoal, false);
}

sk::Routine BallScript::IsItGoal(int num) {
    isntAut = true;
    co_await sk::Seconds(kCommentDelay);
    if (!isGoal) matchScript->TalkMiss(num);
}

void BallScript::FindGk(GoalKeeperController* gks) {
    gk = gks;
}

void BallScript::TrigPlay(int num) {
    switch (num) {
        case Triggerer::kCutForwardSpeed:
            if (currentPower < kCutSpeedBelowPower) {
                const sk::Vector3 v = ballRigid->velocity();
                ballRigid->SetVelocity({v.x, v.y, 0.f});
            }
            break;
        case Triggerer::kGoalFrame:
            if (isGoal) break;
            if (gk) gk->LookForward();
            matchScript->PlayEffect(kFrameSound);
            sk::Device::Vibrate();
            StartRoutine(IsItGoal(kTalkFrame));
            break;
        case Triggerer::kKeeperLookForward:
            if (gk) gk->LookForward();
            break;
        case Triggerer::kNetCapsuleOn:
            capsule->SetEnabled(true);
            break;
        default:
            break;
    }
}

void BallScript::OnTriggerEnter(sk::Collider& other) {
    if (const auto* t = other.GetComponent<Triggerer>()) TrigPlay(t->trigNum);
}

void BallScript::OnCollisionEnter(const sk::Collision& collision) {
    if (!collision.collider) return;
    const sk::GameObject& other = collision.collider->gameObject();
    if (const auto* t = other.GetComponent<Triggerer>(); t && t->trigNum == Triggerer::kGoalFrame)
        TrigPlay(Triggerer::kGoalFrame);
    if (other.GetComponentInParent<GoalKeeperController>()) {
        ballRigid->SetVelocity(sk::Vector3{0.f});
        ballRigid->AddForce({0.f, 0.f, kKeeperPushBack}, sk::ForceMode::Impulse);
        StartRoutine(IsItGoal(kTalkSaved));
    }
}

void BallScript::DestroyThisBall() {
    if (ballScript) ballScript->SetEnabled(false);
    sk::Destroy(gameObject());
}
