#include "scenes/match/KeeperAnimator.hpp"

#include <initializer_list>
#include <string>

#include "mechanics/GKExitSkill.hpp"
#include "mechanics/KeeperAnimParams.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/ClipBuilder.hpp"
#include "platform/animation/HumanoidClips.hpp"
#include "scenes/match/FigureClips.hpp"

namespace scenes {
namespace {

using J = sk::HumanoidJoint;
using V = sk::Vector3;
using Clip = std::shared_ptr<const sk::AnimationClip>;

// One key of a whole-body keeper pose (Euler degrees, see HumanoidRig; the
// hips shift is metres from the standing rest, in the keeper's space).
struct Key {
    float t;
    V hips{0.f};
    V hipsTurn{0.f};  // z < 0 rolls the body over toward +x
    V spine{0.f};
    V chest{0.f};
    V head{0.f};
    V leftArm{0.f}, rightArm{0.f};
    float leftElbow = 0.f, rightElbow = 0.f;
    V leftThigh{0.f}, rightThigh{0.f};
    float leftKnee = 0.f, rightKnee = 0.f;
    V leftFoot{0.f}, rightFoot{0.f};
};

void Add(sk::ClipBuilder& b, const Key& k) {
    b.Shift(J::Hips, k.t, k.hips);
    b.Pose(k.t, {{J::Hips, k.hipsTurn},
                 {J::Spine, k.spine},
                 {J::Chest, k.chest},
                 {J::Head, k.head},
                 {J::LeftUpperArm, k.leftArm},
                 {J::RightUpperArm, k.rightArm},
                 {J::LeftLowerArm, {k.leftElbow, 0, 0}},
                 {J::RightLowerArm, {k.rightElbow, 0, 0}},
                 {J::LeftUpperLeg, k.leftThigh},
                 {J::RightUpperLeg, k.rightThigh},
                 {J::LeftLowerLeg, {k.leftKnee, 0, 0}},
                 {J::RightLowerLeg, {k.rightKnee, 0, 0}},
                 {J::LeftFoot, k.leftFoot},
                 {J::RightFoot, k.rightFoot}});
}

Clip Authored(const char* name, float length, std::initializer_list<Key> keys) {
    sk::ClipBuilder b(name, length);
    for (const Key& k : keys) Add(b, k);
    return b.Build();
}

// The crouch every dive and save starts from (as the "ready" loop has it).
Key Crouch(float t) {
    return {.t = t,
            .hips = {0, -0.15f, -0.1f},
            .spine = {20, 0, 0},
            .chest = {5, 0, 0},
            .head = {-25, 0, 0},
            .leftArm = {-40, 0, -35},
            .rightArm = {-40, 0, 35},
            .leftElbow = -40,
            .rightElbow = -40,
            .leftThigh = {-45, 0, -12},
            .rightThigh = {-45, 0, 12},
            .leftKnee = 60,
            .rightKnee = 60,
            .leftFoot = {-15, 0, 12},
            .rightFoot = {-15, 0, -12}};
}

// Pushing off the left leg toward the right.
Key PushOff(float t, const V& hips, float roll) {
    return {.t = t,
            .hips = hips,
            .hipsTurn = {0, 0, roll},
            .spine = {10, 0, -5},
            .head = {-15, 0, 0},
            .leftArm = {-60, 0, -20},
            .rightArm = {-60, 0, 60},
            .leftElbow = -30,
            .rightElbow = -20,
            .leftThigh = {-35, 0, -5},
            .rightThigh = {-20, 0, 30},
            .leftKnee = 60,
            .rightKnee = 30};
}

// Stretched out in the air: arms past the head along the body, legs
// trailing.
Key Stretched(float t, const V& hips, float roll, float armsOut = 0.f) {
    return {.t = t,
            .hips = hips,
            .hipsTurn = {0, 0, roll},
            .spine = {0, 0, -8},
            .head = {0, 0, 12},
            .leftArm = {-170, 0, -8 + armsOut},
            .rightArm = {-170, 0, 12 + armsOut},
            .leftElbow = -6,
            .rightElbow = -6,
            .leftThigh = {-5, 0, -8},
            .rightThigh = {-15, 0, 10},
            .leftKnee = 25,
            .rightKnee = 15,
            .leftFoot = {10, 0, 0},
            .rightFoot = {10, 0, 0}};
}

// Landed on the right side, arms curled in.
Key Lying(float t, const V& hips) {
    return {.t = t,
            .hips = hips,
            .hipsTurn = {0, 0, -88},
            .spine = {5, 0, 0},
            .head = {0, 0, 20},
            .leftArm = {-150, 0, -25},
            .rightArm = {-160, 0, 20},
            .leftElbow = -40,
            .rightElbow = -30,
            .leftThigh = {-35, 0, -5},
            .rightThigh = {-20, 0, 10},
            .leftKnee = 50,
            .rightKnee = 40};
}

// "1": the long dive to a high far corner.
Clip FarHighDive() {
    const float r = KeeperDiveTiming::kFarReach, h = KeeperDiveTiming::kHold;
    return Authored(
        "DiveFarHigh", 1.7f,
        {Crouch(0.f), PushOff(0.1f, {0.15f, -0.24f, 0}, -8),
         Stretched(r, {2.3f, 0.5f, 0.05f}, -58, -8), Stretched(r + h, {2.6f, 0.3f, 0.05f}, -68, -8),
         Lying(r + h + 0.35f, {2.8f, -0.72f, 0.05f}), Lying(1.7f, {2.8f, -0.74f, 0.05f})});
}

// "2": the long dive to a low far corner, the body flat just off the grass.
Clip FarLowDive() {
    const float r = KeeperDiveTiming::kFarReach, h = KeeperDiveTiming::kHold;
    return Authored(
        "DiveFarLow", 1.6f,
        {Crouch(0.f), PushOff(0.1f, {0.15f, -0.26f, 0}, -12),
         Stretched(r, {2.0f, -0.45f, 0.05f}, -76, 4),
         Stretched(r + h, {2.2f, -0.55f, 0.05f}, -80, 4),
         Lying(r + h + 0.3f, {2.25f, -0.74f, 0.05f}), Lying(1.6f, {2.25f, -0.75f, 0.05f})});
}

// "4": the short dive to a low ball just beside the keeper; the legs fold
// up behind it so it clears the middle of the goal.
Clip NearLowDive() {
    const float r = KeeperDiveTiming::kNearReach, h = KeeperDiveTiming::kHold;
    Key out = Stretched(r, {0.85f, -0.52f, 0.05f}, -70, 20);
    out.leftThigh = {-70, 0, -5};
    out.rightThigh = {-60, 0, 10};
    out.leftKnee = out.rightKnee = 110;
    Key held = out;
    held.t = r + h;
    held.hips = {1.f, -0.66f, 0.05f};
    held.hipsTurn = {0, 0, -82};
    Key down = Lying(r + h + 0.25f, {1.05f, -0.74f, 0.05f});
    down.leftThigh = {-70, 0, -5};
    down.rightThigh = {-60, 0, 10};
    down.leftKnee = down.rightKnee = 110;
    Key rest = down;
    rest.t = 1.4f;
    return Authored("DiveNearLow", 1.4f,
                    {Crouch(0.f), PushOff(0.08f, {0.12f, -0.25f, 0}, -15), out, held, down, rest});
}

// Side step and spring up toward a high ball just beside the keeper.
Key Reaching(float t, const V& hips, float roll, float lift) {
    return {.t = t,
            .hips = hips,
            .hipsTurn = {0, 0, roll},
            .spine = {0, 0, -6},
            .head = {-20, 0, 6},
            .leftArm = {-165 + lift, 0, -10},
            .rightArm = {-10, 0, 160 + lift},
            .leftElbow = -10,
            .rightElbow = -5,
            .leftThigh = {-20, 0, -5},
            .rightThigh = {-10, 0, 15},
            .leftKnee = 50,
            .rightKnee = 20,
            .leftFoot = {20, 0, 0},
            .rightFoot = {20, 0, 0}};
}

// "ssr": the side step with a reach for an inner high ball.
Clip SideStepHigh() {
    const float r = KeeperDiveTiming::kNearReach, h = KeeperDiveTiming::kHold;
    Key land = Crouch(r + h + 0.4f);
    land.hips = {0.7f, -0.12f, -0.05f};
    return Authored("SideStepHigh", 1.4f,
                    {Crouch(0.f), PushOff(0.1f, {0.15f, -0.2f, 0}, -5),
                     Reaching(r, {0.55f, 0.12f, 0.05f}, -22, 0),
                     Reaching(r + h, {0.65f, 0.08f, 0.05f}, -26, 0), land, Crouch(1.4f)});
}

// "jump" out of the side step: further up, both arms over the head.
Clip SideStepJump() {
    Key land = Crouch(0.9f);
    land.hips = {0.75f, -0.12f, -0.05f};
    return Authored("SideStepJump", 1.2f,
                    {Reaching(0.f, {0.6f, 0.12f, 0.05f}, -22, 0),
                     Stretched(0.18f, {0.7f, 0.38f, 0.05f}, -24, -10),
                     Stretched(0.45f, {0.75f, 0.3f, 0.05f}, -26, -10), land, Crouch(1.2f)});
}

// "11": from the centre, a quick reach for a high ball on the right.
Clip CentreHighReach() {
    Key land = Crouch(0.85f);
    land.hips = {0.3f, -0.15f, -0.1f};
    return Authored("CentreHighReach", 1.1f,
                    {Crouch(0.f), Reaching(0.15f, {0.25f, 0.1f, 0}, -18, 0),
                     Reaching(0.5f, {0.32f, 0.05f, 0}, -20, 0), land, Crouch(1.1f)});
}

// "jump" from the centre: straight up, arms high.
Clip CentreJump() {
    Key up = Stretched(0.16f, {0, 0.3f, 0}, 0, -12);
    up.head = {-25, 0, 0};
    Key held = up;
    held.t = 0.45f;
    held.hips = {0, 0.22f, 0};
    return Authored("CentreJump", 1.f, {Crouch(0.f), up, held, Crouch(0.8f), Crouch(1.f)});
}

// "18": both hands take the ball in front of the body and hug it.
Clip TwoHandedCatch() {
    Key reach = Crouch(0.1f);
    reach.leftArm = {-75, 0, -12};
    reach.rightArm = {-75, 0, 12};
    reach.leftElbow = reach.rightElbow = -25;
    Key hug = Crouch(0.45f);
    hug.spine = {30, 0, 0};
    hug.leftArm = {-40, 0, -10};
    hug.rightArm = {-40, 0, 10};
    hug.leftElbow = hug.rightElbow = -110;
    Key hold = hug;
    hold.t = 1.2f;
    return Authored("TwoHandedCatch", 1.2f, {Crouch(0.f), reach, hug, hold});
}

// "14": after a centre contact, going down on the ball to the right.
Clip SmotherRight() {
    Key down = Lying(0.4f, {0.45f, -0.72f, 0.05f});
    down.leftArm = {-90, 0, -10};
    down.rightArm = {-90, 0, 30};
    down.leftElbow = down.rightElbow = -90;
    Key held = down;
    held.t = 1.2f;
    return Authored("SmotherRight", 1.2f, {Crouch(0.f), down, held});
}

// Reactions (layer 1): a roar with the fists up and wide.
Clip Roar() {
    sk::ClipBuilder b("Roar", 1.2f);
    b.Loop();
    for (int k = 0; k < 2; ++k) {
        const float t = 0.6f * k, pump = static_cast<float>(k);
        b.Pose(t, {{J::LeftUpperArm, {-20, 0, -130 - 15 * pump}},
                   {J::RightUpperArm, {-20, 0, 130 + 15 * pump}},
                   {J::LeftLowerArm, {-60, 0, 0}},
                   {J::RightLowerArm, {-60, 0, 0}},
                   {J::Spine, {-10, 0, 0}},
                   {J::Head, {-30, 0, 0}},
                   {J::LeftUpperLeg, {-20, 0, -15}},
                   {J::RightUpperLeg, {-20, 0, 15}},
                   {J::LeftLowerLeg, {30, 0, 0}},
                   {J::RightLowerLeg, {30, 0, 0}}});
        b.Shift(J::Hips, t, {0, -0.06f - 0.03f * pump, 0});
    }
    return b.Build();
}

// Down on the knees, head bowed.
Clip Kneel() {
    sk::ClipBuilder b("Kneel", 2.4f);
    b.Loop();
    for (int k = 0; k < 2; ++k) {
        const float t = 1.2f * k;
        b.Pose(t, {{J::LeftUpperLeg, {0, 0, -5}},
                   {J::RightUpperLeg, {0, 0, 5}},
                   {J::LeftLowerLeg, {100, 0, 0}},
                   {J::RightLowerLeg, {100, 0, 0}},
                   {J::LeftFoot, {30, 0, 0}},
                   {J::RightFoot, {30, 0, 0}},
                   {J::Spine, {25, 0, 0}},
                   {J::Chest, {10, 0, 0}},
                   {J::Head, {30, k == 0 ? -10.f : 10.f, 0}},
                   {J::LeftUpperArm, {-10, 0, -8}},
                   {J::RightUpperArm, {-10, 0, 8}},
                   {J::LeftLowerArm, {-20, 0, 0}},
                   {J::RightLowerArm, {-20, 0, 0}}});
        b.Shift(J::Hips, t, {0, -0.44f, 0.12f});
    }
    return b.Build();
}

// Standing in the line for the anthem, gloves clasped in front.
Clip LineUpPose() {
    sk::ClipBuilder b("KeeperLineUp", 3.f);
    b.Loop();
    for (int k = 0; k < 2; ++k) {
        const float t = 1.5f * k, breath = static_cast<float>(k);
        b.Pose(t, {{J::Chest, {-3 - 2 * breath, 0, 0}},
                   {J::Head, {-4 + 2 * breath, 0, 0}},
                   {J::LeftUpperArm, {-12, 0, 8}},
                   {J::RightUpperArm, {-12, 0, -8}},
                   {J::LeftLowerArm, {-55, 0, 0}},
                   {J::RightLowerArm, {-55, 0, 0}}});
    }
    return b.Build();
}

// Triggers that a dive or a save leaves set when the state they would start
// is already playing (a volume asking for the dive under way, a jump out of
// a far dive). Entering the crouch for the next kick clears them, so an old
// one can never start a dive.
class ClearMoveTriggers : public sk::StateMachineBehaviour {
  public:
    void OnStateEnter(sk::Animator& animator, int) override {
        for (const std::string& t : keeper_anim::kMoves) animator.ResetTrigger(t);
        animator.ResetTrigger(keeper_anim::kJump);
    }
};

std::shared_ptr<sk::AnimatorController> Build() {
    auto c = std::make_shared<sk::AnimatorController>("Keeper");
    keeper_anim::params.AddTo(*c);

    const int base = c->AddLayer("Base", 1.f, true);
    const int reactions = c->AddLayer("Reactions", 0.f);
    c->AddLayer("Unused", 0.f);
    const int lineUp = c->AddLayer("LineUp", 0.f);

    const auto mirror = [](const Clip& clip, const char* name) {
        return sk::ClipBuilder::Mirrored(*clip, name);
    };
    const Clip farHigh = FarHighDive(), farLow = FarLowDive(), nearLow = NearLowDive();
    const Clip stepHigh = SideStepHigh(), stepJump = SideStepJump();
    const Clip reach = CentreHighReach(), smother = SmotherRight();

    c->AddState(base, "Idle", sk::HumanoidClips::Idle());
    c->AddState(base, "Ready", sk::HumanoidClips::KeeperReady()).AddBehaviour<ClearMoveTriggers>();
    // Triggers and the states they start; the dives go back to standing
    // once the keeper has lain on the grass a moment.
    const struct {
        const std::string& trigger;
        const char* state;
        Clip clip;
    } moves[] = {
        {keeper_anim::kDiveFarHighRight, "DiveFarHighRight", farHigh},
        {keeper_anim::kDiveFarLowRight, "DiveFarLowRight", farLow},
        {keeper_anim::kSideStepRight, "SideStepRight", stepHigh},
        {keeper_anim::kDiveNearLowRight, "DiveNearLowRight", nearLow},
        {keeper_anim::kSideStepLeft, "SideStepLeft", mirror(stepHigh, "SideStepHighLeft")},
        {keeper_anim::kDiveNearLowLeft, "DiveNearLowLeft", mirror(nearLow, "DiveNearLowLeft")},
        {keeper_anim::kDiveFarHighLeft, "DiveFarHighLeft", mirror(farHigh, "DiveFarHighLeft")},
        {keeper_anim::kDiveFarLowLeft, "DiveFarLowLeft", mirror(farLow, "DiveFarLowLeft")},
        {keeper_anim::kReachHighRight, "ReachHighRight", reach},
        {keeper_anim::kReachHighLeft, "ReachHighLeft", mirror(reach, "CentreHighReachLeft")},
        {keeper_anim::kSmotherRight, "SmotherRight", smother},
        {keeper_anim::kSmotherLeft, "SmotherLeft", mirror(smother, "SmotherLeft")},
        {keeper_anim::kTwoHandedCatch, "TwoHandedCatch", TwoHandedCatch()},
    };
    for (const auto& m : moves) {
        c->AddState(base, m.state, m.clip);
        c->AddAnyStateTransition(base, m.state)
            .If(m.trigger)
            .CanTransitionToSelf(false)
            .Duration(0.05f);
        c->AddTransition(base, m.state, "Idle").ExitTime(1.f).Duration(0.5f);
    }
    c->AddState(base, "Jump", CentreJump());
    c->AddState(base, "SideJumpRight", stepJump);
    c->AddState(base, "SideJumpLeft", mirror(stepJump, "SideStepJumpLeft"));
    c->AddTransition(base, "Ready", "Jump").If(keeper_anim::kJump).Duration(0.05f);
    c->AddTransition(base, "Idle", "Jump").If(keeper_anim::kJump).Duration(0.05f);
    c->AddTransition(base, "SideStepRight", "SideJumpRight").If(keeper_anim::kJump).Duration(0.06f);
    c->AddTransition(base, "SideStepLeft", "SideJumpLeft").If(keeper_anim::kJump).Duration(0.06f);
    for (const char* s : {"Jump", "SideJumpRight", "SideJumpLeft"})
        c->AddTransition(base, s, "Idle").ExitTime(1.f).Duration(0.4f);
    c->AddAnyStateTransition(base, "Ready").If(keeper_anim::kReady).Duration(0.25f);

    c->AddState(reactions, "Empty");
    const struct {
        const std::string& trigger;  // also the name of its state
        Clip clip;
    } reactionClips[] = {
        {keeper_anim::kHappy[0], FullBodyClip(*sk::HumanoidClips::Celebrate(), "KeeperCelebrate")},
        {keeper_anim::kHappy[1], FullBodyClip(*Roar(), "KeeperRoar")},
        {keeper_anim::kSad[0], FullBodyClip(*sk::HumanoidClips::Sad(), "KeeperHandsOnHead")},
        {keeper_anim::kSad[1], FullBodyClip(*Kneel(), "KeeperKneel")},
    };
    constexpr float kReactionSeconds = 2.4f;
    for (const auto& r : reactionClips) {
        auto& state = c->AddState(reactions, r.trigger, r.clip);
        state.AddBehaviour<GKExitSkill>();
        c->AddAnyStateTransition(reactions, r.trigger)
            .If(r.trigger)
            .CanTransitionToSelf(false)
            .Duration(0.3f);
        c->AddTransition(reactions, r.trigger, "Empty")
            .ExitTime(kReactionSeconds / r.clip->length())
            .Duration(0.3f);
    }

    c->AddState(lineUp, "Empty");
    c->AddState(lineUp, "LineUp", FullBodyClip(*LineUpPose(), "KeeperLineUpFull"));
    c->AddAnyStateTransition(lineUp, "LineUp").If(keeper_anim::kLineUp).Duration(0.2f);
    return c;
}

}  // namespace

std::shared_ptr<const sk::AnimatorController> KeeperAnimatorController() {
    static const std::shared_ptr<const sk::AnimatorController> controller = Build();
    return controller;
}

}  // namespace scenes
