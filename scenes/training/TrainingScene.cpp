/*
 * Assembles the training scene each time its builder runs, from prefabs, textures and sounds
 * cached between runs. The closure from TrainingSceneBuilder asks Templates for the cached set and
 * passes it to BuildTraining. There the surroundings, goal, targets, camera and sound come first,
 * since the goal's target mask and the camera are then wired into the swipe component beside the
 * manager. The kicker follows, placed on a mark made just before him, and the HUD comes last
 * because it fills in fields of the manager.
 */
#include "scenes/training/TrainingScene.hpp"

#include <memory>

#include "match/AudioManager.hpp"
#include "match/CameraController.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundRecipes.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/match/BallPrefab.hpp"
#include "scenes/match/FigureBuilder.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/match/MatchLayers.hpp"
#include "scenes/match/ShooterAnimator.hpp"
#include "scenes/match/TrailPrefabs.hpp"
#include "scenes/training/TrainingAnimator.hpp"
#include "scenes/training/TrainingGround.hpp"
#include "scenes/training/TrainingHud.hpp"
#include "scenes/training/TrainingTargets.hpp"
#include "training/TrainingBall.hpp"
#include "training/TrainingManager.hpp"
#include "training/TrainingPlayer.hpp"

namespace scenes {
namespace {

using sk::Color;
using sk::Vector3;

constexpr float kEffectsVolume = 0.9f;

// The kicker in a training bib over a plain kit.
const FigureLook kKickerLook{
    .shirt = {0.98f, 0.5f, 0.1f, 1.f},
    .shorts = {0.1f, 0.12f, 0.2f, 1.f},
    .socks = {0.1f, 0.12f, 0.2f, 1.f},
    .skin = {0.76f, 0.56f, 0.42f, 1.f},
    .hair = {0.16f, 0.1f, 0.06f, 1.f},
    .trim = {0.1f, 0.12f, 0.2f, 1.f},
};

// What the scene is built from, made on first use and kept for the run.
struct TrainingTemplates {
    // The three prefab pointers own nothing: they point at what content.AddPrefab returned.
    const sk::Prefab* ball = nullptr;
    const sk::Prefab* redTrail = nullptr;
    const sk::Prefab* emptyTrail = nullptr;
    TrainingGroundAssets ground;
    std::vector<ClipSlot> effects;
};

// The numbered sounds of the training ground: 0 unused (the whistle, as in
// the match), 1 a target hit, 2 and 3 two strikes of the ball.
std::vector<ClipSlot> MakeEffects() {
    using R = sk::SoundRecipes;
    return {R::ReadyWhistle(), R::RewardChime(), R::BallKick(1), R::BallKick(2)};
}

// Fills the caller's slot when it is null and otherwise returns what is there, so building the
// scene again adds no second set of prefabs to content.
const TrainingTemplates& Templates(GameContent& content, std::shared_ptr<TrainingTemplates>& t) {
    if (!t) {
        t = std::make_shared<TrainingTemplates>();
        t->ball = &content.AddPrefab(
            MakeBallPrefab([](sk::GameObject& ball) { ball.AddComponent<TrainingBall>(); }));
        t->redTrail = &content.AddPrefab(MakeRedTrailPrefab());
        t->emptyTrail = &content.AddPrefab(MakeEmptyTrailPrefab());
        t->ground = MakeTrainingGroundAssets();
        t->effects = MakeEffects();
    }
    return *t;
}

sk::GameObject& AddMark(sk::GameObject& parent, const char* name, const Vector3& position) {
    sk::GameObject& o = parent.AddChild(name);
    o.transform().SetPosition(position);  // facing the goal (+z)
    return o;
}

// The kick view of the match: far behind the spot, a long lens, the goal
// filling the middle of the picture and the kicker below it.
sk::Camera& BuildShootCamera(sk::World& world) {
    world.BeginBuild();
    sk::GameObject& o = world.Create("ShootCam");
    const Vector3 at{CameraController::kFollowX + CameraController::kFootOffset,
                     CameraController::kFollowY + 1.75f, CameraController::kFollowZ};
    // LookRotation takes a direction, hence aim point minus camera position. The aim point lies at
    // ground height, 0.1 m short of the goal line at z = 11.
    o.transform().SetPositionAndRotation(at, sk::LookRotation(Vector3{0.f, 0.f, 10.9f} - at));
    auto& camera = o.AddComponent<sk::Camera>();
    camera.fieldOfView = 26.f;
    camera.nearClipPlane = 0.2f;
    camera.farClipPlane = 400.f;
    camera.backgroundColor = {0.58f, 0.72f, 0.9f, 1.f};
    world.EndBuild();
    return camera;
}

void BuildSound(sk::World& world, const TrainingTemplates& t) {
    world.BeginBuild();
    sk::GameObject& o = world.Create("TrainingSound");
    o.AddComponent<sk::AudioSource>().volume = kEffectsVolume;
    // The templates are const here, so the cached list stays intact for the next world.
    o.AddComponent<AudioManager>().clips = t.effects;
    world.EndBuild();
}

void BuildTraining(sk::World& world, const GameContent& content, const TrainingTemplates& t) {
    BuildTrainingGround(world, t.ground);
    BuildPitchGround(world);
    const GoalObjects goal = BuildGoal(world);
    BuildTrainingTargets(world);
    sk::Camera& camera = BuildShootCamera(world);
    BuildSound(world, t);

    world.BeginBuild();
    sk::GameObject& root = world.Create("TrainingManager");
    auto& swipe = root.AddComponent<SwipeTrail>();
    auto& manager = root.AddComponent<TrainingManager>();
    // Raised by one ball radius, so a ball centred on the mark just touches the ground at y = 0.
    sk::GameObject& spot = AddMark(root, "PenaltySpot", {0.f, BallTuning::kRadius, 0.f});
    // The spot is at x = 0, z = 0, so the offset from the ball serves directly as a world
    // position; ShooterCenterL mirrors it by negating x alone.
    sk::GameObject& centre =
        AddMark(root, "ShooterCenter", {kKickSpotFromBall.x, 0.f, kKickSpotFromBall.z});
    sk::GameObject& centreL =
        AddMark(root, "ShooterCenterL", {-kKickSpotFromBall.x, 0.f, kKickSpotFromBall.z});
    swipe.redTrailPrefab = t.redTrail;
    swipe.emptyTrailPrefab = t.emptyTrail;
    swipe.startPos = spot;
    swipe.shootCam = camera;
    swipe.layermask1 = goal.targetAreaMask;
    manager.ballPrefab = t.ball;
    manager.penaltySpot = spot;

    sk::GameObject& kicker = world.Create("Shooter1");
    kicker.layer = layers::kPlayers;
    // Read once from the mark, which must already be in place; the kicker is a root object, not a
    // child of the manager.
    kicker.transform().SetPosition(centre.transform().position());
    BuildFigure(kicker, kKickerLook);
    kicker.AddComponent<sk::Animator>(TrainingAnimatorController());
    auto& player = kicker.AddComponent<TrainingPlayer>();
    player.shooterCenter = centre;
    player.shooterCenterL = centreL;
    manager.shooter1 = kicker;

    BuildTrainingHud(world, content.screens, manager);
    world.EndBuild();
}

}  // namespace

sk::World::SceneBuilder TrainingSceneBuilder(GameContent& content) {
    // Copies of the closure share the outer pointer and so one slot, whose inner pointer stays
    // null until the first world is built. With the inner pointer alone captured by value, each
    // copy would keep a cache of its own.
    auto templates = std::make_shared<std::shared_ptr<TrainingTemplates>>();
    return [&content, templates](sk::World& world) {
        BuildTraining(world, content, Templates(content, *templates));
    };
}

}  // namespace scenes
