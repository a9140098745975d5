/*
 * Shows the two finalists' names and flags, taking the team list from the enclosing Matches when
 * none was authored.
 */
#include "tournament/Finals.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/TeamsList.hpp"
#include "tournament/Matches.hpp"
#include "tournament/TeamFlag.hpp"

void Finals::Awake() {
    if (teamsList == nullptr) {
        if (const Matches* m = GetComponentInParent<Matches>()) teamsList = m->teamsList;
    }
}

void Finals::InitTheFinals(int team1, int team2) {
    if (teamsList == nullptr) return;
    // Both numbers index the list directly, so they must be valid team numbers; only the labels
    // may be missing.
    const TeamsScriptable& a = *teamsList->teams[team1];
    const TeamsScriptable& b = *teamsList->teams[team2];
    if (team1Text) team1Text->text = a.flagName;
    if (team2Text) team2Text->text = b.flagName;
    ShowFlag(team1I, a);
    ShowFlag(team2I, b);
}
