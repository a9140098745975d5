#include "menu/GetAge.hpp"

#include <string>

#include "platform/core/Math.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Settings.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"

int GetAge::SelectedYear() const {
    return ageSli ? sk::RoundHalfEven(ageSli->value()) : kAgeYear;
}

void GetAge::Update() {
    if (ageText) ageText->text = std::to_string(SelectedYear());
}

void GetAge::OkBut() {
    GameManager* gm = GameManager::manager.get();
    if (!gm) return;
    gm->userAge = kAgeYear - SelectedYear();
    gm->ageGeted = true;
    gm->Save();
    gm->CreateAdMob();
}

void GetAge::PrivacyLink() {
    sk::Browser::Open(sk::Settings::Current().privacyPolicyPage);
}

void GetAge::OpenTraining() {
    if (GameManager* gm = GameManager::manager.get()) gm->LoadLevel(Scene::Training);
}
