#pragma once

#include <string_view>

// The rounds of a tournament as the session's currentRound numbers them.
namespace rounds {
inline constexpr int kPlayoffsRound1 = 0;
inline constexpr int kPlayoffsRound2 = 1;
inline constexpr int kGroupRound1 = 2;
inline constexpr int kGroupRound2 = 3;
inline constexpr int kGroupRound3 = 4;
inline constexpr int kRoundOf16 = 5;
inline constexpr int kQuarterFinals = 6;
inline constexpr int kSemiFinals = 7;
inline constexpr int kFinal = 8;
inline constexpr int kAfterFinal = 9;

constexpr bool IsGroupRound(int round) {
    return round >= kGroupRound1 && round <= kGroupRound3;
}

// Whether continuing after a match wears the team down: after every group match, after a
// knock-out match only when the team goes on, never after the final (nothing follows it).
constexpr bool ConditionChangeApplies(int round, bool lost) {
    if (IsGroupRound(round)) return true;
    return round >= kPlayoffsRound1 && round < kFinal && !lost;
}
}  // namespace rounds

// The tournament page the hub shows for a round.
enum class TourPage { Playoffs, Groups, RoundOf16 };

// "Play-offs Round 1" ... "Final"; empty for any other number.
std::string_view RoundName(int round);
// Play-offs for rounds 0 and 1 (and below), groups for 2 to 4, the knock-out page after.
TourPage PageFor(int round);
