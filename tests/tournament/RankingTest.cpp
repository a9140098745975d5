#include <gtest/gtest.h>

#include <set>

#include "tournament/Ranking.hpp"
#include "tournament/TeamTable.hpp"

namespace {

struct Row {
    int points, difference, goalsFor;
};

TEST(Ranking, FourTeamsByPointsDifferenceGoalsThenOrderOfComparison) {
    struct Case {
        const char* what;
        std::array<Row, 4> rows;  // of teams 1, 2, 3, 4 as passed
        std::array<int, 4> order;
    };
    const Case cases[] = {
        {"before any match: slot order",
         {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
         {1, 2, 3, 4}},
        {"points", {{{1, 0, 0}, {9, 0, 0}, {3, 0, 0}, {4, 0, 0}}}, {2, 4, 3, 1}},
        {"difference +2 over +1 whatever the goals",
         {{{3, 1, 9}, {3, 2, 1}, {0, 0, 0}, {0, 0, 0}}},
         {2, 1, 3, 4}},
        {"goals scored on equal difference",
         {{{4, 1, 2}, {4, 1, 5}, {0, -1, 0}, {0, -1, 1}}},
         {2, 1, 4, 3}},
        {"fully level pair keeps its order",
         {{{4, 1, 2}, {4, 1, 2}, {4, 1, 2}, {0, 0, 0}}},
         {1, 2, 3, 4}},
        {"reversed strengths", {{{0, -3, 1}, {1, -1, 2}, {4, 1, 3}, {7, 3, 4}}}, {4, 3, 2, 1}},
        // Two level teams can come out in either order: 1 and 2 tie in the first
        // comparison (1 ahead), but 2 then wins the losers' comparison and meets 1
        // again in the last one, which names the losers' winner first.
        {"a tie decided by the position of the last comparison",
         {{{3, 0, 0}, {3, 0, 0}, {6, 0, 0}, {0, 0, 0}}},
         {3, 2, 1, 4}},
    };
    for (const Case& c : cases) {
        TeamTable t;
        for (int i = 0; i < 4; ++i)
            t.SetStandings(i + 1, c.rows[i].points, c.rows[i].difference, c.rows[i].goalsFor);
        const FourTeamRanking r = RankFourTeams(t.list, 1, 2, 3, 4);
        EXPECT_EQ(r.order,
                  (std::array<std::int32_t, 4>{c.order[0], c.order[1], c.order[2], c.order[3]}))
            << c.what;
    }
}

TEST(Ranking, RoundOf16BracketFromTheGroupsAndTheDrawnThirds) {
    // Team 10g + r + 1 finishes rank r + 1 of group g.
    GroupRanking ranked{};
    for (int g = 0; g < 6; ++g)
        for (int r = 0; r < 4; ++r) ranked[g][r] = 10 * g + r + 1;
    enum { A, B, C, D, E, F };
    const std::array<int, 4> thirds = {E, A, F, C};
    const std::array<std::int32_t, 16> expected = {
        51, 43,  // F1 - T1 (E3)
        32, 42,  // D2 - E2
        11, 3,   // B1 - T2 (A3)
        1,  22,  // A1 - C2
        41, 53,  // E1 - T3 (F3)
        31, 52,  // D1 - F2
        21, 23,  // C1 - T4 (C3)
        2,  12,  // A2 - B2
    };
    EXPECT_EQ(RoundOf16Bracket(ranked, thirds), expected);
}

TEST(Ranking, FourDistinctThirdsDrawnEachAboutTwoTimesInThree) {
    TournamentRng rng(3);
    std::array<int, 6> picked{};
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) {
        const std::array<int, 4> t = DrawQualifyingThirds(rng);
        ASSERT_EQ(std::set<int>(t.begin(), t.end()).size(), 4u);
        for (int g : t) {
            ASSERT_GE(g, 0);
            ASSERT_LT(g, 6);
            ++picked[g];
        }
    }
    for (int g = 0; g < 6; ++g) EXPECT_NEAR(picked[g] / double(kDraws), 2.0 / 3, 0.015) << g;
}

}  // namespace
