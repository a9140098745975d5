#pragma once

#include <cstdint>
#include <span>

// What the tournament pages ask of the career hub that encloses them. The hub's
// behaviour implements it; the pages find it among their enclosing objects, so
// a test can stand in a small fake for the hub.
class TournamentHub {
  public:
    virtual ~TournamentHub() = default;

    // Opens the match-day panel for the user's match (team1 the user's side).
    virtual void MatchDay(int team1Num, int team2Num) = 0;
    // Moves on when the user's team has no match in the current knock-out round.
    virtual void NonPlayoffTeams() = 0;
    // Shows the user's next opponent from a pairing list.
    virtual void NextOpponentFinder(std::span<const std::int32_t> dizi) = 0;
    virtual void Save() = 0;
    // Opens the manager-mode view with the two matches of the user's group.
    virtual void OpenManagerMode(int team1, int team2, int score1, int score2, int team3, int team4,
                                 int score3, int score4) = 0;
};
