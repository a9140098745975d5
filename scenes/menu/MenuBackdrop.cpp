#include "scenes/menu/MenuBackdrop.hpp"

#include <cmath>

#include "match/TribunManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/match/StadiumBuilder.hpp"
#include "state/GameManager.hpp"

namespace scenes {
namespace {

// The view: from beside the penalty spot toward the goal, which sits to the right of the
// menu's column of controls; it sways a few metres over a minute.
constexpr sk::Vector3 kEye{-8.5f, 3.4f, -3.f};
constexpr sk::Vector3 kTarget{3.2f, 2.2f, 11.f};
constexpr float kSwayMetres = 2.5f;
constexpr float kSwaySeconds = 60.f;
constexpr float kFieldOfView = 46.f;

}  // namespace

void BuildMenuBackdrop(sk::World& world, GameContent& content) {
    world.BeginBuild();
    const StadiumObjects stadium =
        BuildStadium(world, content, *SharedStadiumAssets(content), nullptr);
    BuildPitchGround(world);
    BuildGoal(world);
    sk::GameObject& eye = world.Create("MenuCamera");
    auto& camera = eye.AddComponent<sk::Camera>();
    camera.fieldOfView = kFieldOfView;
    eye.transform().SetPosition(kEye);
    eye.transform().LookAt(kTarget);
    auto& backdrop = eye.AddComponent<MenuBackdrop>();
    backdrop.tribun = stadium.tribunManager;
    backdrop.content = &content;
    world.EndBuild();
}

void MenuBackdrop::Start() {
    const GameManager* gm = GameManager::manager.get();
    if (!tribun || !content || !gm) return;
    const int user =
        gm->selectedCountry >= 0 && gm->selectedCountry < kTeamCount ? gm->selectedCountry : 0;
    // The other half of the stands in the colours of the team after the user's.
    const int rival = (user + 1) % kTeamCount;
    const TeamsScriptable& a = content->teams.records[user];
    const TeamsScriptable& b = content->teams.records[rival];
    tribun->ColorToFans(user, a.fanColor1, a.fanColor2, rival, b.fanColor1, b.fanColor2);
}

void MenuBackdrop::Update() {
    phase_ += sk::Time::unscaledDeltaTime / kSwaySeconds;
    const float sway = std::sin(6.2831853f * phase_) * kSwayMetres;
    transform().SetPosition({kEye.x + sway, kEye.y, kEye.z});
    transform().LookAt(kTarget);
}

}  // namespace scenes
