#pragma once

#include <array>

// Which slots of a group meet in each group round. kGroupSchedule[stage][group] holds
// the two matches of that group in that stage, each as (first slot, second slot) of
// TournamentProgress::grp[group]. Stage 0 is "Stage 1". Every pair of slots meets once.
struct SlotPair {
    int first;
    int second;
};

inline constexpr int kScheduleStages = 3;
inline constexpr int kScheduleGroups = 6;

inline constexpr std::array<std::array<std::array<SlotPair, 2>, kScheduleGroups>, kScheduleStages>
    kGroupSchedule = {{
        {{
            {{{1, 0}, {2, 3}}},  // A
            {{{0, 1}, {2, 3}}},  // B
            {{{0, 1}, {2, 3}}},  // C
            {{{0, 1}, {2, 3}}},  // D
            {{{0, 1}, {2, 3}}},  // E
            {{{0, 3}, {1, 2}}},  // F
        }},
        {{
            {{{2, 0}, {1, 3}}},
            {{{3, 1}, {2, 0}}},
            {{{3, 1}, {2, 0}}},
            {{{2, 1}, {0, 3}}},
            {{{0, 2}, {1, 3}}},
            {{{0, 2}, {1, 3}}},
        }},
        {{
            {{{1, 2}, {3, 0}}},
            {{{3, 0}, {2, 1}}},
            {{{2, 1}, {3, 0}}},
            {{{3, 1}, {0, 2}}},
            {{{1, 2}, {0, 3}}},
            {{{0, 1}, {2, 3}}},
        }},
    }};

// The slot that `slot` of `group` meets in `stage`.
constexpr int OpponentSlot(int group, int slot, int stage) {
    for (const SlotPair& match : kGroupSchedule[stage][group]) {
        if (match.first == slot) return match.second;
        if (match.second == slot) return match.first;
    }
    return -1;
}
