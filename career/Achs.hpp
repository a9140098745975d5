#pragma once

#include "platform/core/Behaviour.hpp"

class TeamsList;
class GameManager;

// Reports every achievement whose condition holds to the platform's achievements service,
// each time the hub opens and after each settled match (again, also when reported before).
class Achs : public sk::Behaviour {
  public:
    // The team list (authored, like the hub's).
    TeamsList* teams = nullptr;

    void Start() override;

    void AchsControl();
    // Asks the service to show its list.
    void ShowAch();

    // The highest round the user's team has reached in the current (or last) tournament: the
    // round about to be played while the tournament runs, the round of the last settled match
    // once it has ended (the settlement advances the round after an elimination too).
    static int RoundReached(const GameManager& session);
};
