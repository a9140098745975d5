#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "scenes/match/MatchBot.hpp"

namespace {

using Kick = MatchBot::Kick;
using Outcome = MatchBot::Outcome;

// The digest that seeded runs are compared by must see every ingredient: a run that differs
// in one kick's outcome, score or ball position by the least step of a float, or in the final
// score, must print another hash.
TEST(MatchBotHash, ChangesWithEveryKickOutcomeScoreAndBallPosition) {
    const std::vector<Kick> kicks = {
        {1, true, Outcome::Goal, 1, 0, {0.4f, 1.2f, 11.f}},
        {2, false, Outcome::Saved, 1, 0, {-1.1f, 0.3f, 10.6f}},
        {3, true, Outcome::Post, 1, 0, {3.6f, 2.4f, 11.f}},
    };
    const std::string base = MatchBot::HashLine(kicks, 1, 0);
    EXPECT_TRUE(std::regex_match(base, std::regex("hash [0-9a-f]{16}"))) << base;
    EXPECT_EQ(MatchBot::HashLine(kicks, 1, 0), base);

    const auto nudge = [](float v) { return std::nextafter(v, v + 1.f); };
    struct Case {
        const char* what;
        std::function<void(std::vector<Kick>&)> change;
    };
    const Case cases[] = {
        {"an outcome", [](auto& k) { k[2].outcome = Outcome::Wide; }},
        {"a score after a kick", [](auto& k) { k[1].team2Goals = 1; }},
        {"the kicking side", [](auto& k) { k[0].team1 = false; }},
        {"the ball's x by one step", [&](auto& k) { k[0].ball.x = nudge(k[0].ball.x); }},
        {"the ball's height by one step", [&](auto& k) { k[1].ball.y = nudge(k[1].ball.y); }},
        {"the ball's depth by one step", [&](auto& k) { k[2].ball.z = nudge(k[2].ball.z); }},
        {"a kick fewer", [](auto& k) { k.pop_back(); }},
        {"two kicks swapped", [](auto& k) { std::swap(k[0], k[2]); }},
    };
    for (const Case& c : cases) {
        std::vector<Kick> changed = kicks;
        c.change(changed);
        EXPECT_NE(MatchBot::HashLine(changed, 1, 0), base) << c.what;
    }
    EXPECT_NE(MatchBot::HashLine(kicks, 2, 0), base) << "the final score";
    EXPECT_NE(MatchBot::HashLine(kicks, 1, 1), base) << "the final score";
}

}  // namespace
