#pragma once

#include "platform/core/Behaviour.hpp"

namespace sk {
class AudioSource;
class Button;
class Image;
}  // namespace sk
class GameManager;

// The two sound switches of the menus: music and the interface's sounds. Their state lives in
// the session state for the run only; each frame the images and the two sources follow it.
class LdSettings : public sk::Behaviour {
  public:
    // Authored.
    sk::Ref<sk::AudioSource> music;
    sk::Ref<sk::AudioSource> uiSound;
    sk::Ref<sk::Image> sndOn;
    sk::Ref<sk::Image> sndOff;
    sk::Ref<sk::Image> fxOn;
    sk::Ref<sk::Image> fxOff;
    sk::Ref<sk::Button> sndOnB;
    sk::Ref<sk::Button> sndOffB;
    sk::Ref<sk::Button> fxOnB;
    sk::Ref<sk::Button> fxOffB;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SoundOnOff(bool isOn);
    void FxOnOff(bool isOn);
    void CheckAudio();

  private:
    sk::Ref<GameManager> gameManager;
};
