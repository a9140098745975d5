#pragma once

#include <array>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Prefab.hpp"
#include "state/TeamsScriptable.hpp"

// A squad: its ten shooter templates in shooting order and its keeper
// template. The component sits on each team record's squad template.
class TeamController : public sk::Behaviour {
  public:
    std::array<const sk::Prefab*, kSquadShooters> shooters{};
    const sk::Prefab* keeper = nullptr;

    // Swaps two places of the shooting order.
    void SwitchShooters(int prev, int select);
    // Reorders: place i takes the shooter that stood at place sf[i].
    void SavedFormation(const std::array<std::int32_t, kSquadShooters>& sf);

  private:
    const sk::Prefab* tempShooter = nullptr;
    std::array<const sk::Prefab*, kSquadShooters> tShooter{};
};
