#pragma once

#include "platform/core/Behaviour.hpp"

// The rating prompt after a match: 0 or less "no, and don't ask again", 1 "later", 2 or more
// "rate it" (opens the game's store page). Every answer saves.
class RateUs : public sk::Behaviour {
  public:
    void RateButtons(int butNum);
};
