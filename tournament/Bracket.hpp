#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

class GroupsScriptable;
class TeamsList;

// Every knock-out list is read in pairs: elements 2m and 2m + 1 meet in match m,
// whose winner becomes element m of the next list.

// Index of the partner of the entry at index i.
constexpr int PartnerIndex(int i) {
    return i % 2 == 0 ? i + 1 : i - 1;
}

// Index of `team` in a pairing list, -1 when it is not there.
inline int IndexInBracket(std::span<const std::int32_t> list, int team) {
    const auto it = std::find(list.begin(), list.end(), team);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Where a qualifier's group opponents learn it: for the group it joins, the
// slot of each other team and the entry of its groupOppos (the stage, 0 to 2,
// in which that slot meets slot 3).
struct QualifierEntry {
    int slot;
    int entry;
};
struct QualifierGroup {
    int group;
    std::array<QualifierEntry, 3> entries;
};
// Winner m of the second play-off round joins group 5 - m (F, E, D, C).
inline constexpr std::array<QualifierGroup, 4> kQualifierGroups = {{
    {5, {{{0, 0}, {1, 1}, {2, 2}}}},
    {4, {{{2, 0}, {1, 1}, {0, 2}}}},
    {3, {{{2, 0}, {0, 1}, {1, 2}}}},
    {2, {{{2, 0}, {1, 1}, {0, 2}}}},
}};

// Puts the four play-off winners (second-round matches 0 to 3) into slot 3 of
// groups F, E, D and C and into their new opponents' groupOppos.
void PlaceQualifiers(GroupsScriptable& gs, const TeamsList& teams,
                     const std::array<std::int32_t, 4>& winners);
