#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/core/Prefab.hpp"
#include "state/AgeGateHost.hpp"

// The main menu's behaviour. The session state asks it for the age gate when
// the age has not been given yet.
class MenuScript : public AgeGateHost {
  public:
    const sk::Prefab* getAgeP = nullptr;  // the age gate (authored)

    // Shows the age gate.
    void GetAge() override;
};
