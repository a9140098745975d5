#include "state/TeamPlacementCheck.hpp"

#include <algorithm>

#include "state/GroupSchedule.hpp"
#include "state/TournamentProgress.hpp"

namespace {

using GS = TournamentProgress;

constexpr char kGroupLetters[] = "ABCDEF";

struct Place {
    int group = -1;
    int slot = -1;
    int bracketPosition = -1;  // play-off teams only
};

Place StartingPlace(int team) {
    for (int g = 0; g < GS::kGroups; ++g) {
        for (int k = 0; k < GS::kSlots; ++k) {
            if (!GS::IsQualifierSlot(g, k) && GS::startingGroups[g][k] == team) return {g, k, -1};
        }
    }
    const auto* it = std::find(GS::kPlayoffBracket.begin(), GS::kPlayoffBracket.end(), team);
    const int position = static_cast<int>(it - GS::kPlayoffBracket.begin());
    return {GS::QualifierGroup(position), 3, position};
}

// The four play-off teams that play for slot 3 of `group`.
std::array<std::int32_t, 4> PathOf(int group) {
    const int first = (5 - group) * 4;
    return {GS::kPlayoffBracket[first], GS::kPlayoffBracket[first + 1],
            GS::kPlayoffBracket[first + 2], GS::kPlayoffBracket[first + 3]};
}

std::string GroupName(int group) {
    return std::string("group ") + kGroupLetters[group];
}

}  // namespace

std::string CheckTeamPlacement(const std::array<TeamsScriptable, kTeamCount>& records) {
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamsScriptable& team = records[t];
        const std::string where = "team " + std::to_string(t) + " (" + team.flagName + ")";
        const Place place = StartingPlace(t);
        const bool playoff = place.bracketPosition >= 0;

        if (team.playoffTeam != playoff) {
            return where + " playoffTeam: is " + (team.playoffTeam ? "true" : "false") +
                   ", but the team " +
                   (playoff ? "is in the play-off bracket"
                            : "starts in " + GroupName(place.group)) +
                   " (16 play-off teams expected)";
        }
        if (team.groupNum != place.group) {
            return where + " groupNum: is " + std::to_string(team.groupNum) + ", expected " +
                   std::to_string(place.group) +
                   (playoff ? " (its play-off path leads to " : " (it starts in ") +
                   GroupName(place.group) + ")";
        }
        for (int r = 0; r < kGroupRounds; ++r) {
            const int slot = OpponentSlot(place.group, place.slot, r);
            const std::string field = where + " groupOppos[" + std::to_string(r) + "]: is " +
                                      std::to_string(team.groupOppos[r]);
            const std::string meets = ", the opponent in stage " + std::to_string(r + 1) +
                                      " is slot " + std::to_string(slot) + " of " +
                                      GroupName(place.group);
            if (GS::IsQualifierSlot(place.group, slot)) {
                const auto path = PathOf(place.group);
                if (std::find(path.begin(), path.end(), team.groupOppos[r]) == path.end()) {
                    return field + meets + ", a qualifier: expected one of " +
                           std::to_string(path[0]) + ", " + std::to_string(path[1]) + ", " +
                           std::to_string(path[2]) + ", " + std::to_string(path[3]);
                }
            } else if (team.groupOppos[r] != GS::startingGroups[place.group][slot]) {
                return field + meets + ": expected " +
                       std::to_string(GS::startingGroups[place.group][slot]);
            }
        }
    }
    return {};
}
