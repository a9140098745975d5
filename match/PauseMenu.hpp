#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

class HudIO;

// The match's desktop keys: Esc stops the game behind the pause panel and
// resumes it, F1 shows the controls (F1 or Esc hides them). Leaving from the
// pause panel is the end panel's exit: the tournament is abandoned.
class PauseMenu : public sk::Behaviour {
  public:
    sk::Ref<HudIO> hud;
    sk::Ref<sk::GameObject> pausePanel;
    sk::Ref<sk::GameObject> helpPanel;

    void Update() override;

    void Pause();
    void Resume();
    void Leave();
    bool paused() const { return isPaused; }

  private:
    bool isPaused = false;
    float resumeScale = 1.f;  // the speed the player had chosen before pausing
};
