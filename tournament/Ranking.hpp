#pragma once

#include <array>
#include <cstdint>

#include "tournament/MatchOdds.hpp"

class TeamsList;

// The ranking rule of the group tables: more points, then a larger goal
// difference, then more goals scored. Teams equal in all three are tied, and a
// tie keeps the order in which the comparison names them: never chance, never
// the match between them.
bool RanksAbove(const StandingsRow& x, const StandingsRow& y);

// The working cells of one four-team ranking (team numbers) and its result.
struct FourTeamRanking {
    int high1 = 0, low1 = 0;              // team1 against team2
    int high2 = 0, low2 = 0;              // team3 against team4
    int mid1 = 0, lowest = 0;             // the two losers
    int highest = 0, mid2 = 0;            // the two winners
    int middle1 = 0, middle2 = 0;         // second against third
    std::array<std::int32_t, 4> order{};  // best first
};

// Ranks four teams by team number with five comparisons; the first-named team
// of a compared pair stays ahead on a tie, so four tied teams keep their order.
FourTeamRanking RankFourTeams(const TeamsList& teams, int team1, int team2, int team3, int team4);

// Each group's four teams ranked, group by group (A to F).
using GroupRanking = std::array<std::array<std::int32_t, 4>, 6>;

// The groups of the four thirds that go on, in the order drawn (T1 to T4): four
// uniform picks out of the six thirds, their records not looked at.
std::array<int, 4> DrawQualifyingThirds(TournamentRng& rng);

// The round-of-16 bracket, read pairwise, from the ranked groups and the four
// qualifying thirds' groups in drawing order.
std::array<std::int32_t, 16> RoundOf16Bracket(const GroupRanking& ranked,
                                              const std::array<int, 4>& thirdGroups);
