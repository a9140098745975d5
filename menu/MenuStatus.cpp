#include "menu/MenuStatus.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsScriptable.hpp"

void MenuStatus::Update() {
    const GameManager* gm = GameManager::manager.get();
    if (!gm) return;
    for (const auto& label : levelLabels)
        if (label) label->text = "Level: " + std::to_string(gm->level);
    for (const auto& label : gemLabels)
        if (label) label->text = std::to_string(gm->gem) + (gm->gem == 1 ? " gem" : " gems");
    if (training) training->SetActive(gm->ageGeted);
}

void LockedTeamLabel::OnEnable() {
    const GameManager* gm = GameManager::manager.get();
    if (!gm || !team || !need) return;
    need->text = gm->level < team->openLevel ? "LEVEL " + std::to_string(team->openLevel)
                                             : std::to_string(team->buyGems) + " GEMS";
}

void LockedTeamLabel::LateUpdate() {
    if (plate && button) plate->SetActive(!button->activeSelf());
}
