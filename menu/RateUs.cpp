#include "menu/RateUs.hpp"

#include "platform/services/Browser.hpp"
#include "platform/services/Settings.hpp"
#include "state/GameManager.hpp"

void RateUs::RateButtons(int butNum) {
    GameManager* gm = GameManager::manager.get();
    if (!gm) return;
    if (butNum <= 0) {
        gm->isRated = true;
    } else if (butNum == 1) {
        gm->isRated = false;
    } else {
        gm->isRated = true;
        sk::Browser::Open(sk::Settings::Current().storePage);
    }
    gm->Save();
}
