#include "menu/FlagSelectButtons.hpp"

#include <string>

#include "menu/MenuScript.hpp"
#include "platform/core/World.hpp"
#include "platform/render/FlagSprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsScriptable.hpp"

namespace {
// The team the team-choice screen selects whenever its button is shown.
constexpr int kPreselectedTeam = 1;
}  // namespace

void FlagSelectButtons::Awake() {
    if (button) button->onClick.AddListener([this] { SetFlag(); });
}

void FlagSelectButtons::OnEnable() {
    const GameManager* gm = GameManager::manager.get();
    if (!team || !button || !gm) return;
    const bool bought = gm->buyedFlags[team->teamNum];
    if (buyScreen) {
        button->gameObject().SetActive(!bought);
        return;
    }
    if (team->isOpened || bought) {
        team->isOpened = true;
        button->gameObject().SetActive(true);
        if (team->teamNum == kPreselectedTeam) FirstSelected();
    } else {
        button->gameObject().SetActive(false);
    }
}

void FlagSelectButtons::FirstSelected() {
    if (selectedImage) selectedImage->sprite = sk::FlagSprite(team->flagImage);
    if (selectedName) selectedName->text = team->flagName;
    if (MenuScript* menu = sk::FindObjectOfType<MenuScript>())
        menu->selectFlagNum = kPreselectedTeam;
}

void FlagSelectButtons::SetFlag() {
    if (!team) return;
    if (selectedImage) selectedImage->sprite = sk::FlagSprite(team->flagImage);
    if (selectedName) selectedName->text = team->flagName;
    if (buyScreen && selectedGems) selectedGems->text = std::to_string(team->buyGems);
}
