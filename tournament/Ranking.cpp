/*
 * Turns group standings into a knock-out draw. RanksAbove is a strict order on points, goal
 * difference and goals scored, and Compare builds on it to split two teams into better and worse.
 * RankFourTeams chains five such comparisons. The last two functions draw four of the six thirds
 * and lay out the bracket from the ranked groups and that draw.
 */
#include "tournament/Ranking.hpp"

#include "state/TeamsList.hpp"

bool RanksAbove(const StandingsRow& x, const StandingsRow& y) {
    if (x[kPoints] != y[kPoints]) return x[kPoints] > y[kPoints];
    if (x[kGoalDifference] != y[kGoalDifference]) return x[kGoalDifference] > y[kGoalDifference];
    return x[kGoalsFor] > y[kGoalsFor];
}

namespace {

struct Pair {
    int better;
    int worse;
};

// The first-named team wins a tie.
Pair Compare(const TeamsList& teams, int first, int second) {
    // Asking whether the second team is strictly above the first is what leaves a tie with the
    // first.
    if (RanksAbove(teams.teams[second]->groupScores, teams.teams[first]->groupScores))
        return {second, first};
    return {first, second};
}

}  // namespace

FourTeamRanking RankFourTeams(const TeamsList& teams, int team1, int team2, int team3, int team4) {
    FourTeamRanking r;
    const Pair a = Compare(teams, team1, team2);
    r.high1 = a.better, r.low1 = a.worse;
    const Pair b = Compare(teams, team3, team4);
    r.high2 = b.better, r.low2 = b.worse;
    const Pair losers = Compare(teams, r.low1, r.low2);
    r.mid1 = losers.better, r.lowest = losers.worse;
    const Pair winners = Compare(teams, r.high1, r.high2);
    r.highest = winners.better, r.mid2 = winners.worse;
    // The better first-round loser is named before the worse winner, so a tie here goes to the
    // loser. With teams 1, 2, 3, 4 all level, this compares 2 with 3 and the order stays 1, 2, 3,
    // 4; naming them the other way would give 1, 3, 2, 4.
    const Pair middle = Compare(teams, r.mid1, r.mid2);
    r.middle1 = middle.better, r.middle2 = middle.worse;
    r.order = {r.highest, r.middle1, r.middle2, r.lowest};
    return r;
}

std::array<int, 4> DrawQualifyingThirds(TournamentRng& rng) {
    std::array<int, 6> left = {0, 1, 2, 3, 4, 5};
    int count = 6;
    std::array<int, 4> picked{};
    for (int& p : picked) {
        const int i = DrawInt(rng, 0, count - 1);
        // The draw is an index into what is left, not a group: drawing 1 twice picks group 1, then
        // group 2, which has moved into its place.
        p = left[i];
        // Removing keeps the remaining thirds in group order, as a list would.
        for (int j = i; j + 1 < count; ++j) left[j] = left[j + 1];
        --count;
    }
    return picked;
}

std::array<std::int32_t, 16> RoundOf16Bracket(const GroupRanking& ranked,
                                              const std::array<int, 4>& thirdGroups) {
    enum { A, B, C, D, E, F };
    const auto first = [&](int g) { return ranked[g][0]; };
    const auto second = [&](int g) { return ranked[g][1]; };
    // Here t is the place in the draw, so thirdGroups turns it into a group before the
    // third-ranked team is read.
    const auto third = [&](int t) { return ranked[thirdGroups[t]][2]; };
    return {first(F), third(0), second(D), second(E), first(B), third(1), first(A),  second(C),
            first(E), third(2), first(D),  second(F), first(C), third(3), second(A), second(B)};
}
