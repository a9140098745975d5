#include "mechanics/IKControl.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"
#include "platform/animation/HumanoidRig.hpp"
#include "platform/core/Time.hpp"

namespace {

using J = sk::HumanoidJoint;
constexpr J kArmChains[2][3] = {{J::LeftUpperArm, J::LeftLowerArm, J::LeftHand},
                                {J::RightUpperArm, J::RightLowerArm, J::RightHand}};

float Eased(float t) {
    return t * t * (3.f - 2.f * t);
}

}  // namespace

void IKControl::Start() {
    if (!animator) animator = GetComponent<sk::Animator>();
    rightWeight = 0;
    leftWeight = 0;
    headWeigth = 1;
    head_ = 1.f;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < kArmJoints; ++k)
            if (sk::Transform* t = transform().Find(sk::HumanoidRig::Path(kArmChains[side][k])))
                arms_[side].joints[k] = &t->gameObject();
}

void IKControl::StepArm(Arm& arm, int target, float dt) {
    if (target > 0) {
        arm.weight = std::min(1.f, arm.weight + dt / kReachSeconds);
        arm.letGo = 1.f;
        return;
    }
    if (arm.weight > 0.f) {  // lets go now: from the pose the last frame showed
        arm.weight = 0.f;
        arm.letGoFrom = arm.shown;
        arm.letGo = 0.f;
        return;
    }
    arm.letGo = std::min(1.f, arm.letGo + dt / kLetGoSeconds);
}

void IKControl::Update() {
    const float dt = sk::Time::deltaTime;
    StepArm(arms_[0], leftWeight, dt);
    StepArm(arms_[1], rightWeight, dt);
    const float head = static_cast<float>(headWeigth);
    head_ = head > head_ ? std::min(head, head_ + dt / kTurnSeconds)
                         : std::max(head, head_ - dt / kTurnSeconds);
    turn_ = std::min(1.f, turn_ + dt / kTurnSeconds);
}

void IKControl::LateUpdate() {
    for (Arm& arm : arms_)
        for (int k = 0; k < kArmJoints; ++k)
            if (sk::GameObject* j = arm.joints[k].get())
                arm.shown[k] = j->transform().localRotation();
}

void IKControl::FindTarget(sk::GameObject* target) {
    handObj = target;
    lookObj = target;
}

void IKControl::LookForward() {
    lookObj = lookForward;
    rightWeight = 0;
    leftWeight = 0;
}

void IKControl::OnAnimatorIK(int) {
    sk::Animator* a = animator.get();
    if (!a) return;
    if (sk::GameObject* look = lookObj.get()) {
        if (look != lookingAt_.get()) {
            // The head turns from where it looked to the new target, not at once.
            lookingAt_ = look;
            lookFrom_ = looked_ ? lookedAt_ : look->transform().position();
            turn_ = looked_ ? 0.f : 1.f;
        }
        lookedAt_ = glm::mix(lookFrom_, look->transform().position(), Eased(turn_));
        looked_ = true;
        a->SetLookAtWeight(head_);
        a->SetLookAtPosition(lookedAt_);
    }
    // An arm letting go: from its pose then to the animated one (written just before this pass).
    for (Arm& arm : arms_) {
        if (arm.letGo >= 1.f) continue;
        const float s = Eased(arm.letGo);
        for (int k = 0; k < kArmJoints; ++k)
            if (sk::GameObject* j = arm.joints[k].get())
                j->transform().SetLocalRotation(
                    glm::slerp(arm.letGoFrom[k], j->transform().localRotation(), s));
    }
    sk::GameObject* hand = handObj.get();
    if (!hand) {
        a->SetIKPositionWeight(sk::AvatarIKGoal::RightHand, 0.f);
        a->SetIKRotationWeight(sk::AvatarIKGoal::RightHand, 0.f);
        return;
    }
    const sk::Vector3 at = hand->transform().position();
    const sk::Quaternion turn = hand->transform().rotation();
    a->SetIKPositionWeight(sk::AvatarIKGoal::LeftHand, arms_[0].weight);
    a->SetIKPositionWeight(sk::AvatarIKGoal::RightHand, arms_[1].weight);
    for (sk::AvatarIKGoal goal : {sk::AvatarIKGoal::RightHand, sk::AvatarIKGoal::LeftHand}) {
        a->SetIKPosition(goal, at);
        a->SetIKRotation(goal, turn);
    }
}
