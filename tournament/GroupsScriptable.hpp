#pragma once

#include <array>
#include <cstdint>

#include "state/TournamentProgress.hpp"

// The tournament state: the group draw, the standings snapshot and the knock-out
// progress of the running tournament, with the starting draw and bracket (all in
// TournamentProgress). One instance for the whole run.
class GroupsScriptable : public TournamentProgress {
  public:
    // grp from startingGroups; groupWinners and groupTeamsSort zeroed.
    void StartingGroupsSet();
    // groupTeamsSort = grp read group by group, slot by slot.
    void GroupTeamsSort();

  private:
    std::int32_t counter = 0;
};
