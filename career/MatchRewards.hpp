#pragma once

#include "state/MatchResult.hpp"

// What a settled match pays, by result and by the round it was played in.
struct MatchReward {
    int cash = 0;
    int gem = 0;
    int exp = 0;
    bool boxOffered = false;  // a double-reward box, unless one was taken in this visit
};

// 2 or above a loss, 0 or below a draw, 1 a win.
constexpr MatchReward RewardFor(int matchResult, int round) {
    if (matchResult >= MatchResult::kLost) return {0, 0, 100, false};
    if (matchResult <= MatchResult::kDraw) return {400, 2, 300, true};
    return {100 * round + 100, 2 * round + 2, 300 * round + 500, true};
}
