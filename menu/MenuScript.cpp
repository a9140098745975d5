#include "menu/MenuScript.hpp"

#include "platform/core/World.hpp"
#include "platform/render/FlagSprite.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Settings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsList.hpp"

namespace {

void Show(const sk::Ref<sk::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void MenuScript::Awake() {
    allBuyed = true;
    ControlFlags();
    BuyControl();
    Show(wait, true);
    Invoke([this] { WaitASec(); }, 1.f);
    if (GameManager::manager && GameManager::manager->championed) Show(champions, true);
}

void MenuScript::WaitASec() {
    Show(wait, false);
}

void MenuScript::Update() {
    const GameManager* gm = GameManager::manager.get();
    Show(continueTour, gm && gm->continueTour && !gm->eliminated);
}

void MenuScript::ControlFlags() {
    GameManager* gm = GameManager::manager.get();
    if (!gm || !teamsList) return;
    for (int i = 0; i < kTeamCount; ++i) {
        TeamsScriptable* team = teamsList->teams[i];
        if (!team) continue;
        if (gm->level < team->openLevel) {
            team->isOpened = false;
        } else if (team->openLevel <= 0) {
            gm->buyedFlags[i] = true;
            team->isOpened = true;
        } else {
            team->isOpened = gm->buyedFlags[i];
        }
    }
}

void MenuScript::BuyControl() {
    GameManager* gm = GameManager::manager.get();
    if (!gm || !teamsList) return;
    if (buyLvl) buyLvl->text = kLevelPrefix + std::to_string(gm->level);
    for (int i = 0; i < kTeamCount; ++i) {
        if (gm->buyedFlags[i]) continue;
        const TeamsScriptable* team = teamsList->teams[i];
        if (!team) continue;
        if (buyFlag) buyFlag->sprite = sk::FlagSprite(team->flagImage);
        if (buyName) buyName->text = team->flagName;
        if (buyCost) buyCost->text = std::to_string(team->buyGems);
        allBuyed = false;
        buyFlagNum = i;
        return;
    }
    // Hidden only when everything was bought before the menu opened: after the last
    // purchase the panel keeps its last contents until the menu opens again.
    if (allBuyed) Show(buySelected, false);
}

void MenuScript::BuyFlagBut() {
    GameManager* gm = GameManager::manager.get();
    if (!gm || !teamsList || buyFlagNum < 0 || buyFlagNum >= kTeamCount) return;
    TeamsScriptable* team = teamsList->teams[buyFlagNum];
    if (!team) return;
    if (gm->level < team->openLevel) {
        if (buyName) buyName->text = kRequiredLevelPrefix + std::to_string(team->openLevel);
        return;
    }
    if (gm->gem < team->buyGems) {
        if (buyName) buyName->text = kNotEnoughGems;
        return;
    }
    gm->gem -= team->buyGems;
    gm->buyedFlags[buyFlagNum] = true;
    team->isOpened = true;
    Show(buyButtons[buyFlagNum], false);
    BuyControl();
}

void MenuScript::SelectFlagBut() {
    if (GameManager* gm = GameManager::manager.get()) gm->selectedCountry = selectFlagNum;
}

void MenuScript::NewTournament() {
    if (teamsList) teamsList->ResetScores();
    if (GameManager* gm = GameManager::manager.get()) gm->NewGame();
}

void MenuScript::LoadLevel(int num) {
    if (GameManager* gm = GameManager::manager.get()) gm->LoadLevel(static_cast<Scene>(num));
}

void MenuScript::Save() {
    if (GameManager* gm = GameManager::manager.get()) gm->Save();
}

void MenuScript::GetAge() {
    if (getAgeP) sk::Instantiate(*getAgeP);
}

void MenuScript::Twitter() {
    sk::Browser::Open(sk::Settings::Current().socialProfilePage);
}

void MenuScript::Youtube() {
    sk::Browser::Open(sk::Settings::Current().videoChannelPage);
}

void MenuScript::ExitApp() {
    sk::Device::Quit();
}
