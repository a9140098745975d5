#include "scenes/match/MatchCameras.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "match/CameraAnimParams.hpp"
#include "match/CameraController.hpp"
#include "match/MatchStateCallbacks.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/ClipBuilder.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/VirtualCameraRig.hpp"

namespace scenes {
namespace {

using sk::Vector3;
using Clip = std::shared_ptr<const sk::AnimationClip>;
using M = CameraMoves;

// Object names of the views below the controller (the clips' paths).
constexpr const char* kStd = "StdCam";
constexpr const char* kStd1 = "Std1";
constexpr const char* kStd2 = "Std2";
constexpr const char* kShoot = "ShootCam";
constexpr const char* kPreShoot = "PreShoot1";
constexpr const char* kJimmy[] = {"Jimmy", "Jimmy2", "Jimmy3", "Jimmy4"};
constexpr const char* kEnd = "EndMatch";
constexpr const char* kFollowZ = "FollowZ";  // the kick view's follow offset along z

// Where a view stands and what it looks at.
struct Shot {
    Vector3 position, target;
};
using ShotAt = std::function<Shot(float u)>;  // u: 0..1 of the move

float Ease(float u) {
    u = std::clamp(u, 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}

// Catmull-Rom through the points at even spacing, u 0..1 over all of them.
Vector3 Spline(const std::vector<Vector3>& p, float u) {
    const float x = std::clamp(u, 0.f, 1.f) * static_cast<float>(p.size() - 1);
    const int i = std::min(static_cast<int>(x), static_cast<int>(p.size()) - 2);
    const float t = x - i;
    const Vector3& p1 = p[i];
    const Vector3& p2 = p[i + 1];
    const Vector3 p0 = i > 0 ? p[i - 1] : p1 * 2.f - p2;
    const Vector3 p3 = i + 2 < static_cast<int>(p.size()) ? p[i + 2] : p2 * 2.f - p1;
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t * t +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t * t * t);
}

// A move eased in and out through waypoints of position and target.
ShotAt Through(std::vector<Vector3> positions, std::vector<Vector3> targets) {
    return [positions = std::move(positions), targets = std::move(targets)](float u) {
        const float e = Ease(u);
        return Shot{Spline(positions, e), Spline(targets, e)};
    };
}

// Keys the view at `path` along the move, densely enough that the animator's
// straight blends between keys read as one smooth curve.
void Keyed(sk::ClipBuilder& clip, std::string_view path, float from, float seconds,
           const ShotAt& shot) {
    constexpr float kKeysPerSecond = 15.f;
    const int n = std::max(2, static_cast<int>(std::ceil(seconds * kKeysPerSecond)));
    for (int i = 0; i <= n; ++i) {
        const float u = static_cast<float>(i) / n;
        const Shot s = shot(u);
        clip.LookFrom(path, from + seconds * u, s.position, s.target);
    }
}

// ---- the views, world space: penalty spot at the origin, goal line z = 11 ----

// Line-up wide shot from behind the halfway side of the line, the goal and
// its stand behind the players. The idle drift sways it a few metres.
const ShotAt kStadiumView = [](float u) {
    const float sway = std::sin(glm::two_pi<float>() * u);
    return Shot{{4.f * sway, 5.5f, -27.f}, {0.6f * sway, 1.6f, -5.f}};
};

// Fly-in over the far stand, down the pitch to the line-up.
const ShotAt kEnterMove = Through({{0.f, 40.f, -100.f}, {-14.f, 17.f, -52.f}, {-8.f, 3.4f, -19.f}},
                                  {{0.f, 0.f, -22.f}, {-2.f, 1.f, -10.f}, {-5.f, 1.4f, -6.f}});

// Along the line-up at chest height, from team 1's end to team 2's.
const ShotAt kLineUpMove = Through({{-11.5f, 1.7f, -10.8f}, {11.5f, 1.7f, -10.8f}},
                                   {{-9.f, 1.5f, -6.f}, {9.f, 1.5f, -6.f}});

// The walk-up: ahead of the shooter and a little to his left as he comes up
// from "ShooterBorn" (4.29 m behind the kicking spot, 3.3 s of walking).
const ShotAt kWalkUpMove = [](float u) {
    constexpr float kBornZ = -0.37f - 4.29f, kSpeed = 4.29f / 3.3f;
    const float t = std::min(u * M::kWalkUp, 3.3f);
    const float z = kBornZ + kSpeed * t;
    return Shot{{2.1f - 0.8f * u, 1.55f, z + 4.4f}, {0.f, 1.35f, z}};
};

// The replays: behind the goal on a crane, side-on from the touchline, low
// beside the shooter, and the reverse angle from the goal mouth.
const ShotAt kReplayMoves[] = {
    Through({{-5.f, 6.2f, 17.6f}, {4.f, 5.f, 17.f}}, {{0.f, 1.f, 3.f}, {0.f, 1.2f, 0.5f}}),
    Through({{13.5f, 1.5f, 7.5f}, {12.f, 1.7f, 2.5f}}, {{0.f, 1.1f, 4.5f}, {0.f, 1.1f, 3.f}}),
    Through({{3.4f, 0.4f, 4.6f}, {2.3f, 0.5f, 3.5f}}, {{0.f, 1.2f, 0.4f}, {0.f, 1.3f, 0.3f}}),
    Through({{-1.9f, 1.8f, 9.2f}, {-0.6f, 1.7f, 8.2f}}, {{0.f, 1.2f, 0.5f}, {0.f, 1.2f, 0.3f}}),
};
constexpr float kReplayFov[] = {34.f, 30.f, 40.f, 30.f};

// The winners run toward the halfway line; the view backs away and rises.
const ShotAt kEndMove = Through({{0.f, 1.8f, -7.f}, {0.f, 3.f, -14.f}, {0.f, 6.f, -22.f}},
                                {{0.f, 1.3f, 2.f}, {0.f, 1.2f, -3.f}, {0.f, 1.2f, -7.f}});

Clip Move(const char* name, const char* path, float seconds, const ShotAt& shot,
          bool loop = false) {
    sk::ClipBuilder clip(name, seconds);
    clip.Loop(loop);
    Keyed(clip, path, 0.f, seconds, shot);
    return clip.Build();
}

sk::VirtualCameraRig* RigOf(sk::GameObject& o) {
    return o.GetComponent<sk::VirtualCameraRig>();
}

// One view: a camera object below the controller, placed at its move's first shot.
sk::GameObject& AddView(sk::GameObject& root, const char* name, float depth, float fov,
                        const Shot& rest, bool on) {
    sk::GameObject& o = root.AddChild(name);
    o.transform().SetPositionAndRotation(rest.position,
                                         sk::LookRotation(rest.target - rest.position));
    auto& camera = o.AddComponent<sk::Camera>();
    camera.depth = depth;
    camera.fieldOfView = fov;
    camera.nearClipPlane = 0.2f;
    camera.farClipPlane = 600.f;
    camera.backgroundColor = {0.55f, 0.68f, 0.86f, 1.f};
    o.SetActive(on);
    return o;
}

}  // namespace

std::shared_ptr<const sk::AnimatorController> CameraAnimatorController() {
    auto c = std::make_shared<sk::AnimatorController>("Cameras");
    camera_anim::params.AddTo(*c);
    c->AddProperty(
        kFollowZ,
        [](sk::GameObject& o) {
            const auto* rig = RigOf(o);
            return rig ? rig->followOffset.z : 0.f;
        },
        [](sk::GameObject& o, float z) {
            if (auto* rig = RigOf(o)) rig->followOffset.z = z;
        });
    const int base = c->AddLayer("Base");

    const Clip drift = Move("StadiumDrift", kStd, 16.f, kStadiumView, true);
    c->AddState(base, "Idle", drift);

    sk::ClipBuilder enter("Enter", M::kEnter);
    Keyed(enter, kStd1, 0.f, M::kEnter, kEnterMove);
    enter.Event(M::kEnterMatch2, "EnterMatch2");
    c->AddState(base, "Enter", enter.Build());

    sk::ClipBuilder enter2("Enter2", M::kEnter2);
    Keyed(enter2, kStd2, 0.f, M::kEnter2, kLineUpMove);
    enter2.Event(M::kEnter2Fading, "Fading");
    c->AddState(base, "StartMatch", enter2.Build()).AddBehaviour<StartMatchSMB>();

    sk::ClipBuilder walk("PreShoot1", M::kWalkUp);
    Keyed(walk, kPreShoot, 0.f, M::kWalkUp, kWalkUpMove);
    walk.Event(M::kWalkUpFading, "Fading");
    c->AddState(base, "PreShoot1", walk.Build());

    sk::ClipBuilder push("Shoot", M::kShootPush);
    constexpr int kPushKeys = 14;
    for (int i = 0; i <= kPushKeys; ++i) {
        const float u = static_cast<float>(i) / kPushKeys;
        push.Float(kShoot, kFollowZ, u * M::kShootPush, Ease(u) * M::kShootPushMetres);
    }
    c->AddState(base, "Shoot", push.Build());

    for (int j = 0; j < 4; ++j) {
        sk::ClipBuilder replay(kJimmy[j], M::kReplay);
        Keyed(replay, kJimmy[j], 0.f, M::kReplay, kReplayMoves[j]);
        replay.Event(M::kReplayFading, "Fading");
        c->AddState(base, kJimmy[j], replay.Build());
    }

    c->AddState(base, "MatchEnd", Move("EndMatch", kEnd, M::kEndMatch, kEndMove))
        .AddBehaviour<MatchEndSMB>();
    c->AddState(base, "Ended", drift);

    // Every trigger but the end one leads from each state of the match in
    // progress (a replay may follow a replay: the same view starts again).
    const char* live[] = {"Idle",  "Enter",  "StartMatch", "PreShoot1", "Shoot",
                          "Jimmy", "Jimmy2", "Jimmy3",     "Jimmy4"};
    namespace t = camera_anim;
    const std::pair<const std::string*, const char*> moves[] = {
        {&t::kEnter, "Enter"},   {&t::kEnter2, "StartMatch"}, {&t::kPreShoot1, "PreShoot1"},
        {&t::kShoot, "Shoot"},   {&t::kJimmy, "Jimmy"},       {&t::kJimmy2, "Jimmy2"},
        {&t::kJimmy3, "Jimmy3"}, {&t::kJimmy4, "Jimmy4"},
    };
    for (const char* from : live)
        for (const auto& [trigger, to] : moves) c->AddTransition(base, from, to).If(*trigger);
    c->AddTransition(base, "StartMatch", "Idle").ExitTime(1.f);
    c->AddAnyStateTransition(base, "MatchEnd")
        .If(camera_anim::kEndMatch)
        .CanTransitionToSelf(false);
    c->AddTransition(base, "MatchEnd", "Ended").ExitTime(1.f);
    return c;
}

MatchCameraObjects BuildMatchCameras(sk::World& world) {
    world.BeginBuild();
    sk::GameObject& root = world.Create("Cameras");
    auto& controller = root.AddComponent<CameraController>();
    root.AddComponent<sk::Animator>(CameraAnimatorController());

    controller.stdCam = &AddView(root, kStd, CameraDepths::kStadium, 38.f, kStadiumView(0.f), true);
    controller.std1 = &AddView(root, kStd1, CameraDepths::kStadium, 40.f, kEnterMove(0.f), false);
    controller.std2 = &AddView(root, kStd2, CameraDepths::kStadium, 34.f, kLineUpMove(0.f), false);
    controller.preShoot1 =
        &AddView(root, kPreShoot, CameraDepths::kWalkUp, 32.f, kWalkUpMove(0.f), false);
    sk::GameObject* replays[4];
    for (int j = 0; j < 4; ++j)
        replays[j] = &AddView(root, kJimmy[j], CameraDepths::kReplay, kReplayFov[j],
                              kReplayMoves[j](0.f), false);
    controller.jimmy = replays[0];
    controller.jimmy2 = replays[1];
    controller.jimmy3 = replays[2];
    controller.jimmy4 = replays[3];
    controller.endMatch = &AddView(root, kEnd, CameraDepths::kEnd, 36.f, kEndMove(0.f), false);

    // The kick view: far behind the spot with a long lens, so the goal fills
    // the middle of the picture and the shooter stands below it. Authored
    // where a right-footed kick puts it, looking at the keeper's place, so the
    // aiming plane is right before the rig first moves it.
    sk::GameObject& follow = root.AddChild("Follow");
    const Vector3 followAt{CameraController::kFollowX, CameraController::kFollowY,
                           CameraController::kFollowZ};
    follow.transform().SetPosition(followAt);
    controller.follow = &follow;
    const Vector3 offset{CameraController::kFootOffset, 1.75f, 0.f};
    const Shot kick{followAt + offset, {0.f, 0.f, 10.9f}};
    sk::GameObject& shootCam = AddView(root, kShoot, CameraDepths::kKick, 26.f, kick, false);
    auto& rig = shootCam.AddComponent<sk::VirtualCameraRig>();
    rig.follow = &follow;
    rig.followOffset = offset;
    rig.positionDamping = 0.25f;  // s: the glide after the ball, not the cut to the kick
    controller.shootCam = &shootCam;

    world.EndBuild();
    return {&controller, shootCam.GetComponent<sk::Camera>()};
}

}  // namespace scenes
