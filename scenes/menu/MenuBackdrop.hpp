#pragma once

#include <functional>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Object.hpp"

namespace sk {
class GameObject;
class Image;
class World;
}  // namespace sk
class TribunManager;

namespace scenes {

class GameContent;
class MenuBackdrop;

// The stadium behind the main menu: the match scene's stadium, pitch and goal, its stands in
// the colours of the user's team and of a rival, seen from a camera that drifts slowly along
// the penalty area. The menu's first frames show its controls over the clear colour instead;
// the stadium is built a few frames later, under `cover` (a disabled full-screen image behind
// the controls, in the same colour), and fades in as the cover fades out.
MenuBackdrop& BuildMenuBackdrop(sk::World& world, GameContent& content, sk::Image& cover);

// Builds the stadium once the menu has shown its first frames, fades the cover out once the
// stadium's objects have started, drifts the view and colours the crowd.
class MenuBackdrop : public sk::Behaviour {
  public:
    // The menu's frames drawn before the stadium's textures are begun on a background thread
    // (which would slow them down, even at the lowest priority), and before the stadium is
    // built: they need none of its textures, meshes or shaders, so the menu opens at once.
    // The build always falls on the same frame (its random draws do not depend on how fast
    // the textures were made), early enough for a screenshot after 30 frames to show the
    // stadium whole.
    static constexpr int kFramesBeforeTextures = 2;
    static constexpr int kFramesBeforeStadium = 6;
    // Seconds over which the stadium appears through the cover.
    static constexpr float kFadeSeconds = 0.3f;

    GameContent* content = nullptr;
    sk::Ref<sk::Image> cover;
    // Called when the stadium is built: work of the menu's that its first frames leave for
    // later (its music).
    std::function<void()> onStadiumBuilt;

    void Update() override;
    bool stadiumShown() const { return state_ == State::Shown; }

  private:
    enum class State { Waiting, Built, Fading, Shown };
    void BuildStadiumNow();
    void Sway();

    State state_ = State::Waiting;
    int frames_ = 0;
    float phase_ = 0.f;
    sk::Ref<sk::GameObject> eye_;
    sk::Ref<TribunManager> tribun_;
};

}  // namespace scenes
