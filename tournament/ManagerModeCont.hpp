#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class AudioSource;
class Button;
class Image;
}  // namespace sk
class ManagerMode;
class ManModeButtons;

// The manager-mode view's controller: play and pause of both matches, the
// speed control (1 or 3 times), and the finish control once both have ended.
class ManagerModeCont : public sk::Behaviour {
  public:
    static constexpr float kFastTimeScale = 3.f;

    bool match1Finished = false;
    bool match2Finished = false;
    sk::Ref<sk::Button> playBut;
    sk::Ref<sk::Button> finishedBut;  // its authored action leads to the settlement
    sk::Ref<sk::Image> playI;
    sk::Ref<sk::Image> stopI;
    sk::Ref<sk::GameObject> spdB;       // the speed control, shown while the matches run
    sk::Ref<sk::GameObject> speedUp;    // face offering the faster speed
    sk::Ref<sk::GameObject> speedDown;  // face offering normal speed
    sk::Ref<ManModeButtons> buts1;
    sk::Ref<ManModeButtons> buts2;
    bool whichMatch = false;               // true: the user's match is "Match1"
    sk::Ref<sk::AudioSource> randomAudio;  // the hub's background sound, muted while playing

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void PlayButton();
    void SpeedBut();
    // Shows the interstitial advertisement after the matches and counts them played.
    void ShowAdv();

    ManagerMode* match1() const { return match1_.get(); }
    ManagerMode* match2() const { return match2_.get(); }

  private:
    ManModeButtons* UserButtons() const;

    sk::Ref<ManagerMode> match1_;
    sk::Ref<ManagerMode> match2_;
    bool finishShown = false;
};
