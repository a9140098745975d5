#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "tournament/MatchOdds.hpp"

class TeamsList;

// The result simulation of the hub: the winner of a knock-out match that is not
// played as a shoot-out, and the score of every group match. It sits on an
// object that encloses the tournament pages, which find it there.
class Matches : public sk::Behaviour {
  public:
    TeamsList* teamsList = nullptr;  // authored: the hub's team list

    // The last draw's tickets: 0 for the first team, 1 for the second.
    std::vector<std::int32_t> AiMatchChances;
    std::array<ScoreRow, kScoreRows> team1WinScores = kTeam1WinScores;
    std::array<ScoreRow, kScoreRows> team2WinScores = kTeam2WinScores;

    void Awake() override;

    // The winner's team number, always one of the two, with the user bonus for
    // the session's team.
    int AiMatch(int teamNum1, int teamNum2);
    // team, team, goals, goals; the result is added to both standings rows.
    GroupResult GroupMatch(int teamNum1, int teamNum2);

  private:
    UserSide User() const;
};
