#pragma once

#include "platform/core/Behaviour.hpp"

namespace sk {
class Button;
class Image;
class Text;
}  // namespace sk
class TeamsScriptable;

// One team's cell on the team-choice screen or in the shop. Each time the screen opens it
// shows or hides its button by the team's state; a click shows the team in the screen's
// selection area. The button is also wired to the menu's SelectFlagNum or BuyFlagNum.
class FlagSelectButtons : public sk::Behaviour {
  public:
    // Authored.
    TeamsScriptable* team = nullptr;
    sk::Ref<sk::Text> selectedName;
    sk::Ref<sk::Text> selectedGems;
    sk::Ref<sk::Image> selectedImage;
    sk::Ref<sk::Button> button;
    bool buyScreen = false;

    void Awake() override;
    void OnEnable() override;
    void SetFlag();

  private:
    void FirstSelected();
};
