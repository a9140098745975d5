/*
 * Tests the random course planned for a match: for each side a sorted list of distinct attack
 * minutes, and the goal minutes chosen among them. It tries each score from 0-0 to 4-4 many times
 * with a fixed seed and checks both sides by the same rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tournament/MatchPlan.hpp"

namespace {

// Every score a group match can end with, many times over: the plan always
// finishes, and its lists keep the shape the playback relies on.
TEST(MatchPlan, AttacksDistinctAndSortedGoalsAreAttacksAsManyAsTheScore) {
    TournamentRng rng(5);
    // The lists are reused for each plan, so PlanMatchCourse must replace what they hold.
    // Appending would break the size checks as soon as score2 returns from 4 to 0.
    std::vector<int> at1, g1, at2, g2;
    bool sawNoAttack = false;
    for (int score1 = 0; score1 <= 4; ++score1) {
        for (int score2 = 0; score2 <= 4; ++score2) {
            for (int i = 0; i < 300; ++i) {
                PlanMatchCourse(score1, score2, rng, {at1, g1}, {at2, g2});
                for (auto [attempts, goals, score] :
                     {std::tuple{&at1, &g1, score1}, std::tuple{&at2, &g2, score2}}) {
                    ASSERT_GE(static_cast<int>(attempts->size()), score);
                    ASSERT_LE(static_cast<int>(attempts->size()), kMaxAttacks);
                    ASSERT_TRUE(std::is_sorted(attempts->begin(), attempts->end()));
                    // A set drops duplicates, so equal sizes mean that no minute occurs twice.
                    ASSERT_EQ(std::set<int>(attempts->begin(), attempts->end()).size(),
                              attempts->size());
                    ASSERT_EQ(static_cast<int>(goals->size()), score);
                    ASSERT_TRUE(std::is_sorted(goals->begin(), goals->end()));
                    for (int m : *attempts) ASSERT_TRUE(m >= 0 && m <= kLastAttackMinute);
                    for (int m : *goals)
                        ASSERT_NE(std::find(attempts->begin(), attempts->end(), m),
                                  attempts->end());
                }
                sawNoAttack |= score1 == 0 && at1.empty();
            }
        }
    }
    EXPECT_TRUE(sawNoAttack) << "a goalless team may have no attack at all";
}

}  // namespace
