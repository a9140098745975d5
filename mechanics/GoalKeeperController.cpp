#include "mechanics/GoalKeeperController.hpp"

#include <string>

#include "mechanics/BallScript.hpp"
#include "mechanics/IKControl.hpp"
#include "mechanics/KeeperAnimParams.hpp"
#include "mechanics/KickDirector.hpp"
#include "mechanics/KickSetup.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace {

void SetGroupActive(const sk::Ref<sk::GameObject>& group, bool on) {
    if (group) group->SetActive(on);
}

// What the first save volume a ball enters starts: the save clip's trigger
// (null: none) and which hands reach for the ball.
struct SaveStart {
    int flynum;
    const std::string* trigger;
    int right, left;
};
namespace k = keeper_anim;
constexpr SaveStart kSaveStarts[] = {
    {11, &k::kReachHighRight, 1, 0},
    {12, &k::kJump, 1, 1},
    {13, &k::kReachHighLeft, 0, 1},
    {14, nullptr, 1, 0},
    {15, nullptr, 1, 1},
    {16, nullptr, 0, 1},
    {17, &k::kDiveNearLowRight, 1, 0},
    {18, &k::kTwoHandedCatch, 1, 1},
    {19, &k::kDiveNearLowLeft, 0, 1},
};

// The dive for a zone on the keeper's chosen side (0 or less: toward
// negative x; 2 or more: toward positive x).
struct Dive {
    int side, zone;
    const std::string* trigger;
};
constexpr Dive kDives[] = {
    {0, 1, &k::kDiveFarHighRight}, {0, 2, &k::kDiveFarLowRight}, {0, 3, &k::kSideStepRight},
    {0, 4, &k::kDiveNearLowRight}, {2, 7, &k::kSideStepLeft},    {2, 8, &k::kDiveNearLowLeft},
    {2, 9, &k::kDiveFarHighLeft},  {2, 10, &k::kDiveFarLowLeft},
};

// Null when the zone is not on that side.
const std::string* DiveTrigger(int side, int zone) {
    const int s = side <= GoalKeeperController::kSideNegative ? 0 : 2;
    for (const Dive& d : kDives)
        if (d.side == s && d.zone == zone) return d.trigger;
    return nullptr;
}

}  // namespace

void GoalKeeperController::Awake() {
    anim = GetComponent<sk::Animator>();
    ikControl = GetComponent<IKControl>();
    matchScript = sk::FindObjectOfType<KickDirector>();
}

void GoalKeeperController::SetUpKick(const KickSetup& kick) {
    userKicks = kick.userKicks;
    gkCenter = kick.gkCenter;
    gkWaitPosition = kick.gkWait;
}

void GoalKeeperController::GoWaitPosition() {
    ArmsWeight(0, 0, 0);
    if (gkWaitPosition) transform().SetPosition(gkWaitPosition->transform().position());
}

void GoalKeeperController::GoCenterPosition() {
    ArmsWeight(0, 0, 1);
    SetGroupActive(midTrigs, false);
    SetGroupActive(sideTrigs, false);
    saved = false;
    if (gkCenter)
        transform().SetPositionAndRotation(gkCenter->transform().position(),
                                           gkCenter->transform().rotation());
    if (anim) anim->SetTrigger(keeper_anim::kReady);
    if (matchScript)
        matchScript->GkSideSelect(kSideCentre);
    else
        currentSide = kSideCentre;
    // The user is shooting: the computer keeper guesses, whatever the shot.
    if (userKicks) currentSide = sk::Random::Int(0, 2);
}

void GoalKeeperController::FindBall() {
    ballScript = sk::FindObjectOfType<BallScript>();
    if (ikControl) ikControl->FindTarget(ballScript ? &ballScript->gameObject() : nullptr);
}

void GoalKeeperController::FindTraBall() {
    // Nothing calls this: the training scene puts no keeper in goal.
    saved = false;
}

void GoalKeeperController::BallGoingTo(int zone, float power) {
    ballGoing = zone;
    slowBall = zone > 0 && power < kSlowPower;
}

void GoalKeeperController::GkFlySave() {
    if (currentSide == kSideCentre) {
        if (ballGoing == 0)
            SetGroupActive(midTrigs, true);
        else
            ArmsWeight(0, 0, 1);
        return;
    }
    const std::string* trigger = DiveTrigger(currentSide, ballGoing);
    if (!trigger) {
        // Wrong side: a dive with no save volumes.
        ArmsWeight(0, 0, 0);
        if (anim)
            anim->SetTrigger(currentSide <= kSideNegative ? k::kDiveNearLowRight
                                                          : k::kDiveNearLowLeft);
        return;
    }
    SetGroupActive(sideTrigs, true);
    if (anim) anim->SetTrigger(*trigger);
}

void GoalKeeperController::GkFlyNum(int flynum) {
    if (saved) return;
    midNum = flynum;
    saved = true;
    for (const SaveStart& s : kSaveStarts) {
        if (s.flynum != flynum) continue;
        if (s.trigger && anim) anim->SetTrigger(*s.trigger);
        ArmsWeight(s.right, s.left, 1);
        return;
    }
}

void GoalKeeperController::SideJump() {
    if ((ballGoing == 3 || ballGoing == 7) && anim) anim->SetTrigger(keeper_anim::kJump);
}

void GoalKeeperController::OnCollisionEnter(const sk::Collision& collision) {
    if (!dynamic_cast<sk::SphereCollider*>(collision.collider)) return;
    if (!midTrigs || !midTrigs->activeSelf()) {
        SetGroupActive(sideTrigs, false);
        LookForward();
        return;
    }
    if (anim && midNum == 16) anim->SetTrigger(k::kSmotherLeft);
    if (anim && midNum == 14) anim->SetTrigger(k::kSmotherRight);
    SetGroupActive(midTrigs, false);
    Invoke([this] { LookForward(); }, kCentreLookDelay);
}

void GoalKeeperController::ArmsWeight(int rightW, int leftW, int head) {
    if (slowBall || !ikControl) return;
    ikControl->rightWeight = rightW;
    ikControl->leftWeight = leftW;
    ikControl->headWeigth = head;
}

void GoalKeeperController::LookForward() {
    ArmsWeight(0, 0, 1);
    if (ikControl) ikControl->LookForward();
}

void GoalKeeperController::ShootFinalization(bool isGoal) {
    if (anim) anim->SetLayerWeight(1, 1.f);
    ArmsWeight(0, 0, 0);
    const int reaction = sk::Random::Int(0, 1);
    if (anim) anim->SetTrigger((isGoal ? keeper_anim::kSad : keeper_anim::kHappy).at(reaction));
}

void GoalKeeperController::BeforeAnim(int layerW) {
    if (!anim) return;
    anim->SetLayerWeight(3, static_cast<float>(layerW));
    anim->SetTrigger(keeper_anim::kLineUp);
}

void GoalKeeperController::ExitSkill() {
    if (anim) anim->SetLayerWeight(1, 0.f);
}
