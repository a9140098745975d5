#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class Text;
}
class TeamsList;

// The list of the user's tournament wins: one line per national team the user
// has won with, in team-number order, with the number of titles. The main
// menu's champions panel and the hub's champion panel both carry one.
class Champions : public sk::Behaviour {
  public:
    std::vector<sk::Ref<sk::GameObject>> rows;  // one per line, hidden until filled
    std::vector<sk::Ref<sk::Text>> teamName;
    std::vector<sk::Ref<sk::Text>> champNum;
    TeamsList* teamsList = nullptr;  // authored

    void OnEnable() override;

    int filledLines() const { return counter; }

  private:
    int counter = 0;  // the next free line
};
