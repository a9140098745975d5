#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/core/Object.hpp"

namespace sk {
class Image;
class Text;
}  // namespace sk
class TeamsList;

// The final's panel on the knock-out page: the two finalists' names and flags.
class Finals : public sk::Behaviour {
  public:
    sk::Ref<sk::Text> team1Text;
    sk::Ref<sk::Text> team2Text;
    sk::Ref<sk::Image> team1I;
    sk::Ref<sk::Image> team2I;
    TeamsList* teamsList = nullptr;  // authored, else the enclosing Matches' list

    void Awake() override;
    void InitTheFinals(int team1, int team2);
};
