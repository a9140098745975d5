/*
 * Seats each play-off winner in its group, then records it as an opponent of the three teams
 * already there, following kQualifierGroups.
 */
#include "tournament/Bracket.hpp"

#include "state/TeamsList.hpp"
#include "tournament/GroupsScriptable.hpp"

void PlaceQualifiers(GroupsScriptable& gs, const TeamsList& teams,
                     const std::array<std::int32_t, 4>& winners) {
    for (int m = 0; m < 4; ++m) gs.grp[kQualifierGroups[m].group][3] = winners[m];
    for (int m = 0; m < 4; ++m) {
        const QualifierGroup& q = kQualifierGroups[m];
        // For m = 1, the team in slot 2 of group 4 gets winners[1] as entry 0.
        for (const QualifierEntry& e : q.entries)
            teams.teams[gs.grp[q.group][e.slot]]->groupOppos[e.entry] = winners[m];
    }
}
