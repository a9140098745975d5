#pragma once

#include <cstdint>

// What the last match meant for the user's team, as GameManager::matchResult holds it.
struct MatchResult {
    static constexpr std::int32_t kDraw = 0;
    static constexpr std::int32_t kWon = 1;
    static constexpr std::int32_t kLost = 2;
};
