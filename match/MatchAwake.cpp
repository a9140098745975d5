#include "match/MatchAwake.hpp"

#include "match/HudScreen.hpp"
#include "match/ShooterRows.hpp"
#include "match/TeamController.hpp"
#include "mechanics/ShooterController.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/FlagSprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"

namespace {

template <class T>
T* ComponentOfChild(const sk::GameObject& row, const std::string& child) {
    sk::GameObject* o = row.Find(child);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void MatchAwake::Awake() {
    team1 = gameObject().Find(hud_ui::kRows1);
    team2 = gameObject().Find(hud_ui::kRows2);
    if (team1) {
        const auto& rows = team1->transform().children();
        for (size_t i = 0; i < rows.size() && i < selection.size(); ++i) {
            const sk::GameObject& row = rows[i]->gameObject();
            selection[i] = ComponentOfChild<sk::Image>(row, hud_ui::kRowSelection);
            if (selection[i]) selection[i]->SetEnabled(false);
            button[i] = row.GetComponent<sk::Button>();
            numTeam1[i] = ComponentOfChild<sk::Text>(row, hud_ui::kRowNum);
            nameTeam1[i] = ComponentOfChild<sk::Text>(row, hud_ui::kRowName);
            overallTeam1[i] = ComponentOfChild<sk::Text>(row, hud_ui::kRowOverall);
        }
    }
    if (team2) {
        const auto& rows = team2->transform().children();
        for (size_t i = 0; i < rows.size() && i < numTeam2.size(); ++i) {
            const sk::GameObject& row = rows[i]->gameObject();
            numTeam2[i] = ComponentOfChild<sk::Text>(row, hud_ui::kRowNum);
            nameTeam2[i] = ComponentOfChild<sk::Text>(row, hud_ui::kRowName);
            overallTeam2[i] = ComponentOfChild<sk::Text>(row, hud_ui::kRowOverall);
        }
    }
    const sk::Ref<MatchAwake> self = this;
    for (int i = 0; i < kSquadShooters; ++i)
        if (button[i])
            button[i]->onClick.AddListener([self, i] {
                if (self) self->SelectShooter(i);
            });
}

void MatchAwake::SetSelections(TeamController& team1C, TeamController& team2C,
                               const TeamsScriptable& t1, const TeamsScriptable& t2) {
    team1Cont = team1C;
    SetText(team1Name, t1.flagName);
    SetText(team2Name, t2.flagName);
    if (team1Icon) team1Icon->sprite = sk::FlagSprite(t1.flagImage);
    if (team2Icon) team2Icon->sprite = sk::FlagSprite(t2.flagImage);
    if (GameManager* gm = GameManager::manager.get()) team1C.SavedFormation(gm->savedFormation);

    const auto fill = [](const TeamController& team, auto& names, auto& overalls, auto& nums) {
        for (int i = 0; i < kSquadShooters; ++i) {
            const ShooterController* shooter =
                team.shooters[i] ? team.shooters[i]->Get<ShooterController>() : nullptr;
            if (!shooter) continue;
            SetText(names[i], shooter->actorName);
            SetText(overalls[i], std::to_string(shooter->overall));
            SetText(nums[i], std::to_string(shooter->num));
        }
    };
    fill(team1C, nameTeam1, overallTeam1, numTeam1);
    fill(team2C, nameTeam2, overallTeam2, numTeam2);
}

void MatchAwake::SelectShooter(int num) {
    const int first = PickShooterRow(num, selection, {nameTeam1, overallTeam1, numTeam1},
                                     {selectionNum, prevSelectionNum, tempName, tempOv, tempNum});
    if (first >= 0 && team1Cont) team1Cont->SwitchShooters(first, num);
}
