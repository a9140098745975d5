/*
 * Resets the tournament to its starting draw and flattens grp into groupTeamsSort, where grp[g][k]
 * lands at g * kSlots + k.
 */
#include "tournament/GroupsScriptable.hpp"

void GroupsScriptable::StartingGroupsSet() {
    grp = startingGroups;
    groupWinners.fill(0);
    groupTeamsSort.fill(0);
}

void GroupsScriptable::GroupTeamsSort() {
    counter = 0;
    for (int g = 0; g < kGroups; ++g) {
        for (int k = 0; k < kSlots; ++k) {
            groupTeamsSort[counter] = grp[g][k];
            ++counter;
        }
    }
}
