#pragma once

#include "platform/core/Behaviour.hpp"

namespace sk {
class World;
}
class TribunManager;

namespace scenes {

class GameContent;

// The stadium behind the main menu: the match scene's stadium, pitch and goal, its stands in
// the colours of the user's team and of a rival, seen from a camera that drifts slowly along
// the penalty area.
void BuildMenuBackdrop(sk::World& world, GameContent& content);

// The drifting view and the crowd's colours.
class MenuBackdrop : public sk::Behaviour {
  public:
    sk::Ref<TribunManager> tribun;
    const GameContent* content = nullptr;

    void Start() override;
    void Update() override;

  private:
    float phase_ = 0.f;
};

}  // namespace scenes
