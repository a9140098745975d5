#pragma once

#include <vector>

#include "tournament/MatchOdds.hpp"

// The invented course of a simulated match for the manager mode: the minutes
// (0 to 90) of one team's attacks, ascending and distinct, and which of them
// are goals (ascending, as many as the team's goals).
struct TeamCourse {
    std::vector<int>& attempts;
    std::vector<int>& goalMinutes;
};

inline constexpr int kMaxAttacks = 8;
inline constexpr int kLastAttackMinute = 90;

// Plans both teams' courses for a final score of score1 to score2 (each at most
// kMaxAttacks), drawing in this order: both attack counts (from the score to 8),
// team 1's attack minutes, team 2's, team 1's goal minutes, team 2's. Attack
// minutes never repeat, so the goal draw always finishes. The lists are
// cleared and refilled.
void PlanMatchCourse(int score1, int score2, TournamentRng& rng, TeamCourse team1,
                     TeamCourse team2);
