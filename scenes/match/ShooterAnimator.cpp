#include "scenes/match/ShooterAnimator.hpp"

#include <string>

#include "match/MatchStateCallbacks.hpp"
#include "mechanics/ShooterAnimParams.hpp"
#include "platform/animation/ClipBuilder.hpp"
#include "platform/animation/HumanoidClips.hpp"
#include "scenes/match/FigureClips.hpp"

namespace scenes {
namespace {

using J = sk::HumanoidJoint;
using Clip = std::shared_ptr<const sk::AnimationClip>;

// Seconds each reaction plays before the shooter leaves.
constexpr float kReactionSeconds = 2.4f;
constexpr float kWalkSpeed = kWalkUpDistance / 3.3f;  // m/s over three 1.1 s double steps
constexpr float kRunSpeed = 3.f;                      // m/s, end-of-match run
constexpr int kRunCycles = 5;

// Standing for the anthem: chest up, arms a little behind, a slow breath.
Clip LineUpPose() {
    sk::ClipBuilder b("LineUp", 3.f);
    b.Loop();
    for (int k = 0; k < 2; ++k) {
        const float t = 1.5f * k, breath = static_cast<float>(k);
        b.Pose(t, {{J::Chest, {-3 - 2 * breath, 0, 0}},
                   {J::Head, {-4 + 2 * breath, 0, 0}},
                   {J::LeftUpperArm, {14, 0, -4}},
                   {J::RightUpperArm, {14, 0, 4}},
                   {J::LeftLowerArm, {-15, 0, 0}},
                   {J::RightLowerArm, {-15, 0, 0}},
                   {J::LeftUpperLeg, {0, 0, -2}},
                   {J::RightUpperLeg, {0, 0, 2}}});
    }
    return b.Build();
}

// The captain waves to the crowd with the right arm.
Clip CaptainPose() {
    sk::ClipBuilder b("Captain", 1.2f);
    b.Loop();
    for (int k = 0; k < 2; ++k) {
        const float t = 0.6f * k, swing = k == 0 ? -18.f : 18.f;
        b.Pose(t, {{J::RightUpperArm, {-10, 0, 150}},
                   {J::RightLowerArm, {0, 0, swing}},
                   {J::RightHand, {0, 0, swing * 0.5f}},
                   {J::LeftUpperArm, {5, 0, -6}},
                   {J::LeftLowerArm, {-15, 0, 0}},
                   {J::Head, {-8, 0, 0}},
                   {J::Chest, {-4, 8, 0}}});
    }
    return b.Build();
}

// Behind the ball, eyes on it, breathing before the run at it.
Clip PrepareStance() {
    sk::ClipBuilder b("Prepare", 2.f);
    b.Loop();
    for (int k = 0; k < 2; ++k) {
        const float t = 1.f * k, breath = static_cast<float>(k);
        b.Pose(t, {{J::Spine, {8 + 2 * breath, 0, 0}},
                   {J::Head, {18, 0, 0}},
                   {J::LeftUpperArm, {-2, 0, -10 - 2 * breath}},
                   {J::RightUpperArm, {-2, 0, 10 + 2 * breath}},
                   {J::LeftLowerArm, {-20, 0, 0}},
                   {J::RightLowerArm, {-20, 0, 0}},
                   {J::LeftUpperLeg, {-4, 0, -3}},
                   {J::RightUpperLeg, {4, 0, 3}},
                   {J::LeftLowerLeg, {8, 0, 0}},
                   {J::RightLowerLeg, {4, 0, 0}}});
        b.Shift(J::Hips, t, {0, -0.02f - 0.005f * breath, 0});
    }
    return b.Build();
}

Clip MakeKickRight() {
    auto kick =
        CopyClip(*sk::HumanoidClips::Kick(sk::HumanoidClips::Side::Right), "KickRight", false);
    kick->AddEvent({"GkTimingAnim", 0.f, 0, {}, ShooterKickTiming::kKeeperDive});
    kick->AddEvent({"AnimatorTimingForce", 0.f, 0, {}, ShooterKickTiming::kStrike});
    return kick;
}

// Arms out like wings, jogging round in a circle.
Clip Airplane() {
    sk::ClipBuilder b("Airplane", kReactionSeconds);
    b.Loop();
    for (int k = 0; k <= 8; ++k) {
        const float t = kReactionSeconds * k / 8.f;
        const float lead = k % 2 == 0 ? 1.f : -1.f;
        b.Pose(t, {{J::Hips, {0, 45.f * k, 12.f * lead * 0.3f}},
                   {J::Spine, {12, 0, 8}},
                   {J::LeftUpperArm, {0, 0, -88}},
                   {J::RightUpperArm, {0, 0, 88}},
                   {J::LeftLowerArm, {0, 0, -5}},
                   {J::RightLowerArm, {0, 0, 5}},
                   {J::Head, {-15, 0, 0}},
                   {J::LeftUpperLeg, {-40 * (lead > 0), 0, 0}},
                   {J::RightUpperLeg, {-40 * (lead < 0), 0, 0}},
                   {J::LeftLowerLeg, {lead > 0 ? 70.f : 15.f, 0, 0}},
                   {J::RightLowerLeg, {lead < 0 ? 70.f : 15.f, 0, 0}}});
        b.Shift(J::Hips, t, {0, lead > 0 ? -0.02f : 0.03f, 0});
    }
    return b.Build();
}

// Knees bent, the right fist pumped three times.
Clip FistPump() {
    sk::ClipBuilder b("FistPump", 0.8f);
    b.Loop();
    b.Pose(0.f, {{J::RightUpperArm, {-40, 0, 30}},
                 {J::RightLowerArm, {-120, 0, 0}},
                 {J::LeftUpperArm, {5, 0, -20}},
                 {J::LeftLowerArm, {-60, 0, 0}},
                 {J::Spine, {12, 0, 0}},
                 {J::Head, {-20, 0, 0}},
                 {J::LeftUpperLeg, {-30, 0, -8}},
                 {J::RightUpperLeg, {-30, 0, 8}},
                 {J::LeftLowerLeg, {45, 0, 0}},
                 {J::RightLowerLeg, {45, 0, 0}}});
    b.Shift(J::Hips, 0.f, {0, -0.1f, 0});
    b.Pose(0.4f, {{J::RightUpperArm, {-20, 0, 60}},
                  {J::RightLowerArm, {-140, 0, 0}},
                  {J::LeftUpperArm, {10, 0, -25}},
                  {J::LeftLowerArm, {-70, 0, 0}},
                  {J::Spine, {20, 0, 0}},
                  {J::Head, {-30, 0, 0}},
                  {J::LeftUpperLeg, {-40, 0, -8}},
                  {J::RightUpperLeg, {-40, 0, 8}},
                  {J::LeftLowerLeg, {60, 0, 0}},
                  {J::RightLowerLeg, {60, 0, 0}}});
    b.Shift(J::Hips, 0.4f, {0, -0.15f, 0});
    return b.Build();
}

// Bent over, hands on the knees, breathing hard.
Clip HandsOnKnees() {
    sk::ClipBuilder b("HandsOnKnees", 1.2f);
    b.Loop();
    for (int k = 0; k < 2; ++k) {
        const float t = 0.6f * k, breath = static_cast<float>(k);
        b.Pose(t, {{J::Spine, {40 + 3 * breath, 0, 0}},
                   {J::Chest, {12, 0, 0}},
                   {J::Head, {-10, 0, 0}},
                   {J::LeftUpperArm, {-40, 0, -8}},
                   {J::RightUpperArm, {-40, 0, 8}},
                   {J::LeftLowerArm, {-12, 0, 0}},
                   {J::RightLowerArm, {-12, 0, 0}},
                   {J::LeftUpperLeg, {-25, 0, -5}},
                   {J::RightUpperLeg, {-25, 0, 5}},
                   {J::LeftLowerLeg, {35, 0, 0}},
                   {J::RightLowerLeg, {35, 0, 0}},
                   {J::LeftFoot, {-10, 0, 0}},
                   {J::RightFoot, {-10, 0, 0}}});
        b.Shift(J::Hips, t, {0, -0.07f, -0.06f});
    }
    return b.Build();
}

// Arms spread in disbelief, then the head shakes slowly.
Clip Disbelief() {
    sk::ClipBuilder b("Disbelief", kReactionSeconds);
    const sk::Vector3 spreadL{-30, 0, -45}, spreadR{-30, 0, 45};
    b.Pose(0.f, {{J::LeftUpperArm, {0, 0, -8}}, {J::RightUpperArm, {0, 0, 8}}});
    b.Pose(0.35f, {{J::LeftUpperArm, spreadL},
                   {J::RightUpperArm, spreadR},
                   {J::LeftLowerArm, {-40, 0, 0}},
                   {J::RightLowerArm, {-40, 0, 0}},
                   {J::Head, {-15, 0, 0}},
                   {J::Spine, {-5, 0, 0}}});
    b.Pose(1.f, {{J::LeftUpperArm, spreadL}, {J::RightUpperArm, spreadR}, {J::Head, {-10, 0, 0}}});
    for (int k = 0; k < 4; ++k) b.Key(J::Head, 1.3f + 0.3f * k, {25, k % 2 == 0 ? -20.f : 20.f, 0});
    b.Pose(1.4f, {{J::LeftUpperArm, {5, 0, -6}},
                  {J::RightUpperArm, {5, 0, 6}},
                  {J::LeftLowerArm, {-10, 0, 0}},
                  {J::RightLowerArm, {-10, 0, 0}},
                  {J::Spine, {10, 0, 0}}});
    b.Key(J::Head, kReactionSeconds, {25, 0, 0});
    return b.Build();
}

// The end-of-match run: a run with the right fist up.
Clip CelebrationRunCycle() {
    auto run = CopyClip(*sk::HumanoidClips::Run(), "RunCycle", true);
    for (float t : {0.f, 0.35f}) {
        run->AddRotationKey(sk::HumanoidRig::Path(J::RightUpperArm), t, sk::Euler(-20, 0, 160));
        run->AddRotationKey(sk::HumanoidRig::Path(J::RightLowerArm), t, sk::Euler(-10, 0, 0));
    }
    return run;
}

sk::Vector3 HipsShiftAtEnd(const sk::AnimationClip& clip) {
    const sk::AnimationTrack* hips = clip.FindTrack(sk::HumanoidRig::Path(J::Hips));
    if (!hips || hips->position.empty()) return sk::Vector3(0.f);
    return clip.SamplePosition(*hips, clip.length(), false) -
           sk::HumanoidRig::BindPosition(J::Hips);
}

sk::Vector3 Flat(const sk::Vector3& v) {
    return {v.x, 0.f, v.z};
}

std::shared_ptr<sk::AnimatorController> Build() {
    auto c = std::make_shared<sk::AnimatorController>("Shooter");
    shooter_anim::params.AddTo(*c);

    const int base = c->AddLayer("Base");
    const int lineUp = c->AddLayer("LineUp", 0.f);

    const Clip idle = sk::HumanoidClips::Idle();
    const Clip kickRight = ShooterKickClip();
    // Reactions start where the kick left the body (it ends a step forward).
    const sk::Vector3 afterKick = Flat(HipsShiftAtEnd(*kickRight));
    auto after = [&](const Clip& clip, const char* name) {
        return ShiftedClip(*clip, name, afterKick);
    };

    c->AddState(base, "Idle", idle);
    c->AddState(base, "Walk",
                TravellingClip(*sk::HumanoidClips::Walk(), "WalkUp", 3, {0, 0, kWalkSpeed}))
        .AddBehaviour<PrepareShootSMB>();
    c->AddState(base, "WalkEnd", idle);
    c->AddState(base, "Prepare", ShooterStanceClip());
    AddKickStates(*c, base);
    c->AddState(base, "Happy0", after(sk::HumanoidClips::Celebrate(), "Celebrate"));
    c->AddState(base, "Happy1", after(Airplane(), "Airplane"));
    c->AddState(base, "Happy2", after(FistPump(), "FistPump"));
    c->AddState(base, "Sad0", after(sk::HumanoidClips::Sad(), "HandsOnHead"));
    c->AddState(base, "Sad1", after(HandsOnKnees(), "HandsOnKnees"));
    c->AddState(base, "Sad2", after(Disbelief(), "Disbelief"));
    c->AddState(base, "DestroyShooter", after(idle, "AfterReaction"))
        .AddBehaviour<DestroyShooterSMB>();
    c->AddState(base, "Gone", after(idle, "Gone"));
    const Clip runCycle = CelebrationRunCycle();
    const Clip run = TravellingClip(*runCycle, "CelebrationRun", kRunCycles, {0, 0, kRunSpeed});
    c->AddState(base, "Run", run);
    c->AddState(base, "Cheer",
                ShiftedClip(*sk::HumanoidClips::Celebrate(), "Cheer", Flat(HipsShiftAtEnd(*run))));

    c->AddAnyStateTransition(base, "Walk")
        .If(shooter_anim::kWalk)
        .CanTransitionToSelf(false)
        .Duration(0.2f);
    // No cross-fade: the figure is moved to the ball as the walk ends.
    c->AddTransition(base, "Walk", "WalkEnd").ExitTime(1.f);
    c->AddAnyStateTransition(base, "Prepare").If(shooter_anim::kPrepare).Duration(0.25f);
    // Each reaction's state is named after its trigger.
    for (const auto* reactions : {&shooter_anim::kHappy, &shooter_anim::kSad})
        for (const std::string& r : *reactions) {
            c->AddAnyStateTransition(base, r).If(r).CanTransitionToSelf(false).Duration(0.25f);
            auto& state = c->layer(base).states[c->layer(base).FindState(r)];
            state.loop = true;
            c->AddTransition(base, r, "DestroyShooter")
                .ExitTime(kReactionSeconds / state.Length())
                .Duration(0.2f);
        }
    c->AddTransition(base, "DestroyShooter", "Gone").ExitTime(0.3f / idle->length());
    c->AddAnyStateTransition(base, "Run")
        .If(shooter_anim::kRun)
        .CanTransitionToSelf(false)
        .Duration(0.2f);
    c->AddTransition(base, "Run", "Cheer").ExitTime(1.f).Duration(0.2f);

    c->AddState(lineUp, "Empty");
    c->AddState(lineUp, "LineUp", LineUpPose());
    c->AddState(lineUp, "Captain", CaptainPose());
    c->AddAnyStateTransition(lineUp, "LineUp").If(shooter_anim::kLineUp).Duration(0.2f);
    c->AddAnyStateTransition(lineUp, "Captain").If(shooter_anim::kCaptain).Duration(0.2f);
    return c;
}

}  // namespace

std::shared_ptr<const sk::AnimationClip> ShooterKickClip() {
    static const Clip clip = MakeKickRight();
    return clip;
}

void AddKickStates(sk::AnimatorController& c, int layer) {
    const Clip kickRight = ShooterKickClip();
    c.AddState(layer, "KickRight", kickRight);
    c.AddState(layer, "KickLeft", sk::ClipBuilder::Mirrored(*kickRight, "KickLeft"));
    c.AddAnyStateTransition(layer, "KickRight")
        .If(shooter_anim::kShoot)
        .IfNot(shooter_anim::kIsLeftFoot)
        .CanTransitionToSelf(false)
        .Duration(0.1f);
    c.AddAnyStateTransition(layer, "KickLeft")
        .If(shooter_anim::kShoot)
        .If(shooter_anim::kIsLeftFoot)
        .CanTransitionToSelf(false)
        .Duration(0.1f);
}

std::shared_ptr<const sk::AnimationClip> ShooterStanceClip() {
    static const Clip clip = PrepareStance();
    return clip;
}

std::shared_ptr<const sk::AnimatorController> ShooterAnimatorController() {
    static const std::shared_ptr<const sk::AnimatorController> controller = Build();
    return controller;
}

}  // namespace scenes
