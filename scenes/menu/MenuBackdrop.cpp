#include "scenes/menu/MenuBackdrop.hpp"

#include <algorithm>
#include <cmath>

#include "match/MatchMaterials.hpp"
#include "match/TribunManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Image.hpp"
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
// A frame that took long (the stadium's first, while its shaders compile) moves the fade on
// by no more than this, so that no step of it shows.
constexpr float kLongestFadeStep = 1.f / 30.f;

}  // namespace

MenuBackdrop& BuildMenuBackdrop(sk::World& world, GameContent& content, sk::Image& cover) {
    auto& backdrop = world.Create("MenuBackdrop").AddComponent<MenuBackdrop>();
    backdrop.content = &content;
    backdrop.cover = &cover;
    return backdrop;
}

void MenuBackdrop::BuildStadiumNow() {
    sk::World& world = *gameObject().world();
    world.BeginBuild();
    const StadiumObjects stadium =
        BuildStadium(world, *content, *SharedStadiumAssets(*content), nullptr);
    // The look made with the other textures, so that nothing is painted now.
    stadium.matchMaterials->pickAtRandom = false;
    stadium.matchMaterials->selectedMat = kLookMadeAhead;
    BuildPitchGround(world);
    BuildGoal(world);
    sk::GameObject& eye = world.Create("MenuCamera");
    eye.AddComponent<sk::Camera>().fieldOfView = kFieldOfView;
    eye_ = &eye;
    tribun_ = stadium.tribunManager;
    Sway();
    world.EndBuild();
    // Over the stadium until its objects have started and it is drawn whole.
    if (cover) cover->SetEnabled(true);
    if (onStadiumBuilt) onStadiumBuilt();
}

void MenuBackdrop::Sway() {
    if (!eye_) return;
    const float sway = std::sin(6.2831853f * phase_) * kSwayMetres;
    eye_->transform().SetPosition({kEye.x + sway, kEye.y, kEye.z});
    eye_->transform().LookAt(kTarget);
}

void MenuBackdrop::Update() {
    phase_ += sk::Time::unscaledDeltaTime / kSwaySeconds;
    Sway();
    switch (state_) {
        case State::Waiting:
            // Update n comes after the menu's frame n was drawn (the first frame of a scene
            // draws only its panels, unstarted). Once the first whole frame is up, the
            // stadium's textures are made in the background; whatever is left of them when
            // the stadium is built is made then.
            if (++frames_ == kFramesBeforeTextures) StartStadiumAssets(*content);
            if (frames_ >= kFramesBeforeStadium) {
                BuildStadiumNow();
                state_ = State::Built;
            }
            break;
        case State::Built: {
            // The stadium's objects started this frame: its first full frame is drawn now,
            // still under the cover.
            const GameManager* gm = GameManager::manager.get();
            if (tribun_ && content && gm) {
                const int user = gm->selectedCountry >= 0 && gm->selectedCountry < kTeamCount
                                     ? gm->selectedCountry
                                     : 0;
                // The other half of the stands in the colours of the team after the user's.
                const int rival = (user + 1) % kTeamCount;
                const TeamsScriptable& a = content->teams.records[user];
                const TeamsScriptable& b = content->teams.records[rival];
                tribun_->ColorToFans(user, a.fanColor1, a.fanColor2, rival, b.fanColor1,
                                     b.fanColor2);
            }
            state_ = State::Fading;
            break;
        }
        case State::Fading:
            if (cover) {
                cover->color.a -=
                    std::min(sk::Time::unscaledDeltaTime, kLongestFadeStep) / kFadeSeconds;
                // Frame steps in floats end a hair above zero.
                if (cover->color.a > 1e-3f) break;
                cover->SetEnabled(false);
            }
            state_ = State::Shown;
            break;
        case State::Shown:
            break;
    }
}

}  // namespace scenes
