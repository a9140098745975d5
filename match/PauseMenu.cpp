#include "match/PauseMenu.hpp"

#include "match/HudIO.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"

void PauseMenu::Update() {
    using sk::KeyCode;
    const bool helpShown = helpPanel && helpPanel->activeSelf();
    if (sk::Input::GetKeyDown(KeyCode::F1)) {
        if (helpPanel) helpPanel->SetActive(!helpShown);
        return;
    }
    if (!sk::Input::GetKeyDown(KeyCode::Escape)) return;
    if (helpShown) {
        helpPanel->SetActive(false);
        return;
    }
    if (isPaused) {
        Resume();
        return;
    }
    // Once the end panel is up the match is over: nothing left to pause.
    if (hud && hud->matchEnd && hud->matchEnd->activeSelf()) return;
    Pause();
}

void PauseMenu::Pause() {
    if (isPaused) return;
    isPaused = true;
    resumeScale = sk::Time::timeScale;
    sk::Time::timeScale = 0.f;
    if (pausePanel) pausePanel->SetActive(true);
}

void PauseMenu::Resume() {
    if (!isPaused) return;
    isPaused = false;
    sk::Time::timeScale = resumeScale;
    if (pausePanel) pausePanel->SetActive(false);
}

void PauseMenu::Leave() {
    isPaused = false;
    if (pausePanel) pausePanel->SetActive(false);
    if (hud) hud->ExitGame();
}
