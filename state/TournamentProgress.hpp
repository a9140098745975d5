#pragma once

#include <array>
#include <cstdint>

#include "state/TeamsScriptable.hpp"

// The running tournament's saved progress (the group draw, the standings snapshot and the
// knock-out rounds) and the fixed starting draw that the team records agree with. The session state
// copies these fields into and out of the save file, so their element types and sizes are exactly
// the save record's (Int32 arrays and Int32[,] tables). The tournament's behaviour around them
// (GroupsScriptable) builds on this.
struct TournamentProgress {
    static constexpr int kGroups = 6;
    static constexpr int kSlots = 4;
    static constexpr int kGroupTeams = kGroups * kSlots;
    static constexpr int kPlayoffTeams = 16;

    using GroupTable = std::array<std::array<std::int32_t, kSlots>, kGroups>;
    using ScoreTable = std::array<std::array<std::int32_t, kStandingsColumns>, kGroupTeams>;

    // The draw before the play-offs, row = group (A to F), column = slot. Slot 3 of
    // groups C to F is a placeholder 0 for a play-off qualifier; slot 2 of group C is
    // team 0 itself.
    static constexpr GroupTable startingGroups = {{
        {{33, 17, 35, 32}},
        {{7, 9, 2, 26}},
        {{20, 34, 0, 0}},
        {{8, 5, 6, 0}},
        {{30, 31, 23, 0}},
        {{24, 10, 12, 0}},
    }};

    // The play-off bracket as the play-off page shows it: pairs 2m and 2m + 1 meet in
    // the first round. Positions 4m to 4m + 3 play for slot 3 of group 5 - m (F, E, D, C),
    // which is why the play-off teams' groupNum and groupOppos follow their position.
    static constexpr std::array<std::int32_t, kPlayoffTeams> kPlayoffBracket = {
        14, 11, 22, 15,  // for group F
        29, 18, 16, 4,   // E
        27, 13, 28, 25,  // D
        3,  19, 21, 1,   // C
    };

    // Slot 3 of groups C to F waits for a play-off qualifier.
    static constexpr bool IsQualifierSlot(int group, int slot) { return group >= 2 && slot == 3; }
    // The group whose slot 3 the winner of play-off bracket position `position` takes.
    static constexpr int QualifierGroup(int position) { return 5 - position / 4; }

    std::array<std::int32_t, kGroupTeams> groupTeamsSort{};
    std::array<std::int32_t, 16> groupWinners{};
    std::array<std::int32_t, 8> roundOneWinners{};
    std::int32_t roundOneWhichMatch = 0;
    std::int32_t roundTwoWhichMatch = 0;
    std::array<std::int32_t, 4> roundTwoWinners{};
    std::array<std::int32_t, 2> finalTeams{};
    std::int32_t finalMatchNum = 0;
    bool roundOnePassed = false;
    bool roundTwoPassed = false;
    ScoreTable groupScores{};
    GroupTable grp{};

    // Clears the knock-out round fields so the round of 16 can reuse the play-off
    // arrays; finalMatchNum, groupWinners, grp, groupTeamsSort and groupScores stay.
    void ResetRounds();
};
