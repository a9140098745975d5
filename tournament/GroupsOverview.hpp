#pragma once

#include <array>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class Image;
class Text;
}  // namespace sk
class GroupsScriptable;
class TeamsList;

// All six groups at a glance beside the one group page: each group's teams in
// ranking order with their goal difference and points. It takes the place of
// the fixtures panel whenever that panel is hidden.
class GroupsOverview : public sk::Behaviour {
  public:
    static constexpr int kGroups = 6;
    template <class T>
    using Cells = std::array<std::array<sk::Ref<T>, 4>, kGroups>;  // [group][rank]

    GroupsScriptable* groupsScriptable = nullptr;
    TeamsList* teamsList = nullptr;
    Cells<sk::Image> flags;
    Cells<sk::Text> names;
    Cells<sk::Text> goalDifference;
    Cells<sk::Text> points;

    // Ranks every group afresh from the teams' standings and shows it.
    void Refresh();
};
