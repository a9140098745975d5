#pragma once

#include <array>

#include "platform/core/Behaviour.hpp"

namespace sk {
class AudioSource;
class Button;
class Image;
}  // namespace sk
class GameManager;

// The two sound switches of the menus: music and the interface's sounds. Their state lives in
// the session state for the run only; each frame the images and the two sources follow it.
// And the graphics level (low, medium, high): in force at once and kept in the preferences
// file; the lit plate follows the level in force.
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
    // By level: low, medium, high.
    std::array<sk::Ref<sk::Button>, 3> qualityB;
    std::array<sk::Ref<sk::Image>, 3> qualityLit;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SoundOnOff(bool isOn);
    void FxOnOff(bool isOn);
    void CheckAudio();
    void CheckQuality();

  private:
    sk::Ref<GameManager> gameManager;
};
