#include "scenes/match/MatchScene.hpp"

#include <memory>
#include <optional>
#include <string>

#include "match/DirectorMarks.hpp"
#include "match/HudIO.hpp"
#include "match/HudScreen.hpp"
#include "match/MatchScript.hpp"
#include "mechanics/KeeperButs.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/core/World.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/match/BallPrefab.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/match/HudBuilder.hpp"
#include "scenes/match/MatchCameras.hpp"
#include "scenes/match/MatchSound.hpp"
#include "scenes/match/ShooterAnimator.hpp"
#include "scenes/match/StadiumBuilder.hpp"
#include "scenes/match/TrailPrefabs.hpp"

namespace scenes {
namespace {

// The director's marks, world space (penalty spot at the origin, goal line
// at z = 11). A yaw turns a mark about y from facing the goal (+z); 180
// faces back down the pitch.
struct Mark {
    sk::Vector3 position;
    float yaw = 0.f;  // degrees
};

// Kicking spots: where the kicking clip's boot meets the ball at the strike,
// facing the goal; a left-footed player stands at the mirror image.
constexpr Mark kShooterCenterR{{kKickSpotFromBall.x, 0.f, kKickSpotFromBall.z}, 0.f};
constexpr Mark kShooterCenterL{{-kKickSpotFromBall.x, 0.f, kKickSpotFromBall.z}, 0.f};
// Where a shooter appears: the walk-up's length straight behind the
// right-footed spot (most players'), facing the goal, so the walk ends where
// the kick begins.
constexpr Mark kShooterBorn{{kKickSpotFromBall.x, 0.f, kKickSpotFromBall.z - kWalkUpDistance}, 0.f};
// The keeper a quarter metre off his line facing the shooter; the other one
// stands aside beyond the right post.
constexpr Mark kGkCenter{{0.f, 0.f, GoalLayout::kGoalLineZ - 0.25f}, 180.f};
constexpr Mark kGkWait{{GoalLayout::kHalfWidth + 1.85f, 0.f, GoalLayout::kGoalLineZ - 2.f}, 180.f};

// The line-up ceremony: both teams in one row across the pitch behind the
// penalty spot, team 1 on the left as the stadium cameras see them, every
// player facing back down the pitch toward those cameras; each captain
// one step in front of his team's line.
constexpr int kLineUpPlaces = 10;
constexpr float kLineUpZ = -6.f;
constexpr float kLineUpSpacing = 0.9f;  // m between neighbours
constexpr float kLineUpGap = 2.4f;      // m between the two teams' inner players
constexpr float kCaptainStep = 1.2f;    // m in front of the line
constexpr float kLineUpYaw = 180.f;

// Winners celebrating around the penalty spot when the match ends.
constexpr Mark kAfterActors[] = {
    {{0.f, 0.f, 3.f}, 180.f},   {{-1.6f, 0.f, 2.4f}, 150.f}, {{1.6f, 0.f, 2.4f}, 210.f},
    {{-2.8f, 0.f, 1.f}, 120.f}, {{2.8f, 0.f, 1.f}, 240.f},   {{0.f, 0.f, 1.2f}, 180.f},
};

sk::GameObject& AddMark(sk::GameObject& parent, const std::string& name, const Mark& m) {
    sk::GameObject& o = parent.AddChild(name);
    o.transform().SetPositionAndRotation(m.position, sk::Euler(0.f, m.yaw, 0.f));
    return o;
}

// Line-up place i of a team (0 at its outer end), and its captain's point.
Mark LineUpPlace(int team, int i) {
    const float side = team == 1 ? -1.f : 1.f;
    const float x = side * (kLineUpGap * 0.5f + (kLineUpPlaces - 1 - i) * kLineUpSpacing);
    return {{x, 0.f, kLineUpZ}, kLineUpYaw};
}
Mark CaptainPlace(int team) {
    const float side = team == 1 ? -1.f : 1.f;
    const float x = side * (kLineUpGap * 0.5f + (kLineUpPlaces - 1) * 0.5f * kLineUpSpacing);
    return {{x, 0.f, kLineUpZ - kCaptainStep}, kLineUpYaw};
}

// What the scene is built from, made once for the run.
struct MatchTemplates {
    const sk::Prefab* ball = nullptr;
    const sk::Prefab* redTrail = nullptr;
    const sk::Prefab* emptyTrail = nullptr;
};

// The director's object: MatchScript, the aiming control and every mark the
// shooters and keepers look up by name.
MatchScript& BuildDirector(sk::World& world, GameContent& content, const MatchTemplates& t) {
    sk::GameObject& root = world.Create(director_marks::names.owner());
    auto& director = root.AddComponent<MatchScript>();
    auto& swipe = root.AddComponent<SwipeTrail>();
    director.ballPrefab = t.ball;
    director.teamsList = &content.teamsList;
    director.rateUsP = &content.rateUs;

    AddMark(root, director_marks::kShooterCenterR, kShooterCenterR);
    AddMark(root, director_marks::kShooterCenterL, kShooterCenterL);
    AddMark(root, director_marks::kShooterBorn, kShooterBorn);
    AddMark(root, director_marks::kGkWait, kGkWait);
    AddMark(root, director_marks::kGkCenter, kGkCenter);
    sk::GameObject& spot = AddMark(root, "PenaltySpot", {{0.f, BallTuning::kRadius, 0.f}, 0.f});
    director.penaltySpot = spot;
    director.team1Cap = AddMark(root, "Team1Cap", CaptainPlace(1));
    director.team2Cap = AddMark(root, "Team2Cap", CaptainPlace(2));
    for (int i = 0; i < kLineUpPlaces; ++i) {
        director.team1Waits.push_back(
            &AddMark(root, "Team1Wait" + std::to_string(i), LineUpPlace(1, i)));
        director.team2Waits.push_back(
            &AddMark(root, "Team2Wait" + std::to_string(i), LineUpPlace(2, i)));
    }
    int i = 0;
    for (const Mark& m : kAfterActors)
        director.afterActorsPos.push_back(&AddMark(root, "AfterActor" + std::to_string(i++), m));

    swipe.redTrailPrefab = t.redTrail;
    swipe.emptyTrailPrefab = t.emptyTrail;
    swipe.startPos = spot;
    return director;
}

void BuildMatch(sk::World& world, GameContent& content, const MatchTemplates& t) {
    BuildStadium(world, content, *SharedStadiumAssets(content), BallMaterialOf(*t.ball));
    BuildPitchGround(world);
    const GoalObjects goal = BuildGoal(world);
    const MatchCameraObjects cameras = BuildMatchCameras(world);
    MatchScript& director = BuildDirector(world, content, t);
    auto& swipe = *director.GetComponent<SwipeTrail>();
    swipe.layermask1 = goal.targetAreaMask;
    swipe.shootCam = cameras.shootCamera;

    HudIO& hud = BuildMatchHud(world, content.screens, &director);
    if (sk::GameObject* keeperPanel = hud.gameObject().Find(hud_ui::kKeeper))
        if (auto* taps = keeperPanel->GetComponent<KeeperButs>()) {
            taps->cam = cameras.shootCamera;
            taps->keeperLayer = goal.keeperTapMask;
            taps->sideMesh = goal.tapAreaRenderers;
            taps->selMat = goal.tapSelectedMaterial;
            taps->notSelMat = goal.tapIdleMaterial;
        }
    BuildMatchSound(world, &director);
}

}  // namespace

sk::World::SceneBuilder MatchSceneBuilder(GameContent& content) {
    // Made for the first match, not at start: the ball's painted texture alone is a few
    // percent of the time to the game's first frame.
    auto templates = std::make_shared<std::optional<MatchTemplates>>();
    return [&content, templates](sk::World& world) {
        if (!*templates) {
            MatchTemplates& t = templates->emplace();
            t.ball = &content.AddPrefab(MakeBallPrefab());
            t.redTrail = &content.AddPrefab(MakeRedTrailPrefab());
            t.emptyTrail = &content.AddPrefab(MakeEmptyTrailPrefab());
        }
        BuildMatch(world, content, **templates);
    };
}

}  // namespace scenes
