#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"

namespace sk {
class GameObject;
class Text;
}  // namespace sk
class TeamsScriptable;

// What the main menu shows of the session beside its controls, refreshed every frame: the
// level and the gems, and the training control once the age is known.
class MenuStatus : public sk::Behaviour {
  public:
    std::vector<sk::Ref<sk::Text>> levelLabels;  // "Level: n"
    std::vector<sk::Ref<sk::Text>> gemLabels;    // "n gems"
    sk::Ref<sk::GameObject> training;

    void Update() override;
};

// A team's cell whose button is hidden (a locked team on the team-choice screen, an owned one
// in the shop): its plate shows only then, and on the team-choice screen says what the team
// still takes, written each time the screen opens ("LEVEL 6" below the team's level, else its
// price in the shop).
class LockedTeamLabel : public sk::Behaviour {
  public:
    TeamsScriptable* team = nullptr;
    sk::Ref<sk::Text> need;          // none in the shop
    sk::Ref<sk::GameObject> plate;   // what shows the team as locked
    sk::Ref<sk::GameObject> button;  // the team's button, shown when it is open

    void OnEnable() override;
    void LateUpdate() override;
};
