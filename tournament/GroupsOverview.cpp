/*
 * Fills a table of all six groups, ranking each one anew on every Refresh. Which teams belong to a
 * group comes from the groupTeamsSort snapshot, while their scores are read from the team list at
 * that moment.
 */
#include "tournament/GroupsOverview.hpp"

#include <string>

#include "platform/ui/Text.hpp"
#include "state/TeamsList.hpp"
#include "tournament/GroupsScriptable.hpp"
#include "tournament/MatchOdds.hpp"
#include "tournament/Ranking.hpp"
#include "tournament/TeamFlag.hpp"

namespace {

// Lets a cell of the table be left unassigned.
void Show(const sk::Ref<sk::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void GroupsOverview::Refresh() {
    if (groupsScriptable == nullptr || teamsList == nullptr) return;
    const auto& sorted = groupsScriptable->groupTeamsSort;
    for (int g = 0; g < kGroups; ++g) {
        // The four entries from 4g on are one group: g = 3 reads 12 to 15.
        const FourTeamRanking ranked = RankFourTeams(*teamsList, sorted[4 * g], sorted[4 * g + 1],
                                                     sorted[4 * g + 2], sorted[4 * g + 3]);
        for (int r = 0; r < 4; ++r) {
            // order holds team numbers, best first, so r is the row and not the slot in the draw.
            const TeamsScriptable& team = *teamsList->teams[ranked.order[r]];
            Show(names[g][r], team.flagNameShort);
            ShowFlag(flags[g][r], team);
            // Written as the group table writes it, so the two never disagree on a sign.
            Show(goalDifference[g][r], std::to_string(team.groupScores[kGoalDifference]));
            Show(points[g][r], std::to_string(team.groupScores[kPoints]));
        }
    }
}
