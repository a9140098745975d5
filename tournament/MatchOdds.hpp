#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "state/TeamsScriptable.hpp"

class TeamsList;

// The result simulation's rules, free of any scene: the strength scores of a
// match, the ticket draw of a knock-out winner and the score of a group match.
// The behaviours and `spotkick simulate` decide every simulated match here.

// The one kind of random source the tournament draws from (the game passes
// sk::Random's engine, so a seeded session repeats its draws).
using TournamentRng = std::mt19937_64;

// Uniform integer from lo to hi, both ends included; the same draw as sk::Random::Int.
inline int DrawInt(TournamentRng& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Which team the user leads and the session's copy of its motivation, which the
// user bonus reads instead of the record's. team -1: no team is the user's.
struct UserSide {
    int team = -1;
    int motivation = 50;
};

struct StrengthScores {
    int first = 0;
    int second = 0;
};

// The strength scores of the first team a and the second team b (integer
// arithmetic, divisions truncating): base, cross terms, condition, user bonus.
StrengthScores ScoreStrengths(const TeamsScriptable& a, const TeamsScriptable& b, UserSide user);

// A score s gives s tickets when s >= 0 and one ticket when s is negative.
constexpr int Tickets(int score) {
    return score >= 0 ? score : 1;
}

// The ticket draw: one entry out of ticketsFirst zeros followed by ticketsSecond
// ones. True when the drawn entry is the second team's. With no ticket at all
// either team wins with equal chance.
bool SecondTeamDrawn(int ticketsFirst, int ticketsSecond, TournamentRng& rng);

// The winner of a knock-out match between the team numbers first and second:
// always one of them.
int DecideWinner(const TeamsList& teams, int first, int second, UserSide user, TournamentRng& rng);

// Scores of a group match by row (0 to 16): goals of the first team, then of the
// second. team1WinScores is used when the first team is the drawn winner,
// team2WinScores when the second is; rows 13 to 16 are draws in both.
using ScoreRow = std::array<std::int32_t, 2>;
inline constexpr int kScoreRows = 17;
inline constexpr std::array<ScoreRow, kScoreRows> kTeam1WinScores = {{
    {1, 0},
    {2, 0},
    {2, 0},
    {2, 1},
    {1, 0},
    {2, 0},
    {2, 0},
    {2, 1},
    {3, 1},
    {3, 0},
    {3, 2},
    {4, 0},
    {4, 2},
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
}};
inline constexpr std::array<ScoreRow, kScoreRows> kTeam2WinScores = {{
    {0, 1},
    {0, 2},
    {0, 2},
    {1, 2},
    {0, 1},
    {0, 2},
    {0, 2},
    {1, 2},
    {1, 3},
    {0, 3},
    {2, 3},
    {0, 4},
    {2, 4},
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
}};

// Standings columns of a team record's groupScores.
enum StandingsColumn : int {
    kPlayed = 0,
    kWon = 1,
    kDrawn = 2,
    kLost = 3,
    kGoalsFor = 4,
    kGoalsAgainst = 5,
    kGoalDifference = 6,
    kPoints = 7,
};
using StandingsRow = std::array<std::int32_t, kStandingsColumns>;

// Adds one match with `own` goals scored and `other` conceded to a standings row.
void AddMatchToStandings(StandingsRow& row, int own, int other);

// team, team, goals of the first, goals of the second.
using GroupResult = std::array<std::int32_t, 4>;

// The score of a group match whose drawn winner is `winner` (a table row drawn
// at random), written into both teams' standings rows.
GroupResult RecordGroupMatch(const TeamsList& teams, int first, int second, int winner,
                             TournamentRng& rng);

// Simulates a group match between the team numbers first and second: the winner's
// draw, then the score.
GroupResult PlayGroupMatch(const TeamsList& teams, int first, int second, UserSide user,
                           TournamentRng& rng);
