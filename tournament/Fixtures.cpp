/*
 * Shows the current group round and plays it on one click. InitTeams turns the draw and the
 * schedule into team numbers in match, StartStage replaces them with results, and
 * ManagerModeMatchesNumbers hands the two results of the user's group to the hub. playedRound
 * remembers the last round played, which hides the button and blocks a second run.
 */
#include "tournament/Fixtures.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/GroupSchedule.hpp"
#include "state/TeamsList.hpp"
#include "tournament/GroupsScriptable.hpp"
#include "tournament/Matches.hpp"
#include "tournament/TeamFlag.hpp"
#include "tournament/TournamentHub.hpp"

namespace {
// Group rounds are currentRound 2 to 4, shown as "Stage 1" to "Stage 3".
constexpr int kFirstGroupRound = 2;
}  // namespace

void Fixtures::Awake() {
    if (sk::GameObject* o = sk::FindWithTag("GameController"))
        gameManager = o->GetComponent<GameManager>();
    // Looked up before teamsList, whose fallback comes from it.
    matches = GetComponentInParent<Matches>();
    if (teamsList == nullptr && matches) teamsList = matches->teamsList;
    if (sk::GameObject* start = gameObject().Find("Start")) {
        startBut_ = start->GetComponent<sk::Button>();
        if (startBut_) startBut_->onClick.AddListener([this] { StartStage(); });
    }
}

void Fixtures::OnEnable() {
    InitTeams();
}

void Fixtures::InitTeams() {
    if (!gameManager) return;
    // Round 3 gives stage 1, titled "Stage 2"; rounds outside the group stage leave the panel as
    // it was.
    const int stage = gameManager->currentRound - kFirstGroupRound;
    if (stage < 0 || stage >= kScheduleStages) return;
    if (roundName) roundName->text = "Stage " + std::to_string(stage + 1);
    StageTeams(stage);
    if (startBut_) startBut_->gameObject().SetActive(playedRound != gameManager->currentRound);
}

void Fixtures::StageTeams(int stage) {
    if (gs == nullptr || teamsList == nullptr) return;
    for (int k = 0; k < kMatches; ++k) {
        // Matches run group by group: k = 7 is the second match of group 3, and its teams use
        // label slots 14 and 15.
        const int group = k / 2;
        const SlotPair pair = kGroupSchedule[stage][group][k % 2];
        const int teams[2] = {gs->grp[group][pair.first], gs->grp[group][pair.second]};
        for (int side = 0; side < 2; ++side) {
            match[k][side] = teams[side];
            const TeamsScriptable& t = *teamsList->teams[teams[side]];
            if (teamNames[2 * k + side]) teamNames[2 * k + side]->text = t.flagNameShort;
            ShowFlag(icons[2 * k + side], t);
        }
    }
}

void Fixtures::StartStage() {
    if (!gameManager || !matches || playedRound == gameManager->currentRound) return;
    const int stage = gameManager->currentRound - kFirstGroupRound;
    if (stage < 0 || stage >= kScheduleStages) return;
    // Refills match with this round's team numbers, since the entries may still hold the results
    // of an earlier round.
    InitTeams();
    playedRound = gameManager->currentRound;
    if (startBut_) startBut_->gameObject().SetActive(false);
    // Each entry is both input and output: its two team numbers go in and the whole result
    // overwrites them, so this loop must not run twice on the same entries.
    for (GroupResult& m : match) m = matches->GroupMatch(m[0], m[1]);
    ManagerModeMatchesNumbers();
}

void Fixtures::ManagerModeMatchesNumbers() {
    if (!gameManager || teamsList == nullptr) return;
    const int g = teamsList->teams[gameManager->selectedCountry]->groupNum;
    // A selected team without a valid group has no matches to hand over.
    if (g < 0 || g >= GroupsScriptable::kGroups) return;
    TournamentHub* hub = GetComponentInParent<TournamentHub>();
    if (hub == nullptr) return;
    // The same layout as in StageTeams: group 2 owns match[4] and match[5].
    const GroupResult& a = match[2 * g];
    const GroupResult& b = match[2 * g + 1];
    hub->OpenManagerMode(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
}
