#pragma once

#include "platform/core/Behaviour.hpp"

// What the session state needs of the main menu: the age gate, shown while no age is saved.
// The menu's behaviour implements it; the session state finds it with FindObjectOfType, so the
// state needs nothing of the menu folder.
class AgeGateHost : public sk::Behaviour {
  public:
    // Shows the age gate.
    virtual void GetAge() = 0;
};
