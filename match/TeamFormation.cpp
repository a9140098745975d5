#include "match/TeamFormation.hpp"

#include "match/ShooterRows.hpp"
#include "match/TeamController.hpp"
#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/ShooterController.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsList.hpp"

void TeamFormation::Awake() {
    const GameManager* gm = GameManager::manager.get();
    if (!gm || !teamsList || gm->selectedCountry < 0 || gm->selectedCountry >= kTeamCount) return;
    const TeamsScriptable* record = teamsList->teams[gm->selectedCountry];
    if (!record || !record->teamPrefab) return;
    teamController = record->teamPrefab->Get<TeamController>();
    SetFormation();
}

void TeamFormation::SetFormation() {
    const GameManager* gm = GameManager::manager.get();
    if (!teamController || !gm) return;
    if (const GoalKeeperController* gk = teamController->keeper
                                             ? teamController->keeper->Get<GoalKeeperController>()
                                             : nullptr) {
        SetText(gkName, gk->actorName);
        SetText(gkOv, std::to_string(gk->overall));
        SetText(gkNum, std::to_string(gk->num));
    }
    for (int i = 0; i < kSquadShooters; ++i) {
        newFormation[i] = gm->savedFormation[i];
        const sk::Prefab* prefab = teamController->shooters[newFormation[i]];
        if (const ShooterController* shooter =
                prefab ? prefab->Get<ShooterController>() : nullptr) {
            SetText(names[i], shooter->actorName);
            SetText(ovs[i], std::to_string(shooter->overall));
            SetText(nums[i], std::to_string(shooter->num));
        }
        if (selection[i]) selection[i]->SetEnabled(false);
    }
}

void TeamFormation::SelectShooter(int num) {
    const int first = PickShooterRow(num, selection, {names, ovs, nums},
                                     {selectionNum, prevSelectionNum, tempName, tempOv, tempNum});
    if (first < 0) return;
    tempFor = newFormation[num];
    newFormation[num] = newFormation[first];
    newFormation[first] = tempFor;
}

void TeamFormation::SaveFormation() {
    GameManager* gm = GameManager::manager.get();
    if (!gm) return;
    gm->savedFormation = newFormation;
    gm->Save();
}
