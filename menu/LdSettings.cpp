#include "menu/LdSettings.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/render/QualitySetting.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "state/GameManager.hpp"

namespace {

void Shown(const sk::Ref<sk::Image>& image, bool on) {
    if (image) image->SetEnabled(on);
}

}  // namespace

void LdSettings::Awake() {
    gameManager = sk::FindObjectOfType<GameManager>();
    if (sndOnB) sndOnB->onClick.AddListener([this] { SoundOnOff(true); });
    if (sndOffB) sndOffB->onClick.AddListener([this] { SoundOnOff(false); });
    if (fxOnB) fxOnB->onClick.AddListener([this] { FxOnOff(true); });
    if (fxOffB) fxOffB->onClick.AddListener([this] { FxOnOff(false); });
    for (size_t i = 0; i < qualityB.size(); ++i)
        if (qualityB[i])
            qualityB[i]->onClick.AddListener(
                [i] { sk::ChooseQualityLevel(static_cast<sk::RenderQuality::Level>(i)); });
}

void LdSettings::Start() {
    CheckAudio();
    CheckQuality();
}

void LdSettings::Update() {
    CheckAudio();
    CheckQuality();
}

void LdSettings::CheckQuality() {
    const auto level = sk::CurrentQualityLevel();
    for (size_t i = 0; i < qualityLit.size(); ++i)
        Shown(qualityLit[i], level && static_cast<size_t>(*level) == i);
}

void LdSettings::SoundOnOff(bool isOn) {
    if (gameManager) gameManager->soundOn = isOn;
}

void LdSettings::FxOnOff(bool isOn) {
    if (gameManager) gameManager->fxOn = isOn;
}

void LdSettings::CheckAudio() {
    if (!gameManager) return;
    const bool sound = gameManager->soundOn;
    const bool fx = gameManager->fxOn;
    Shown(sndOn, sound);
    Shown(sndOff, !sound);
    if (music) music->mute = !sound;
    Shown(fxOn, fx);
    Shown(fxOff, !fx);
    if (uiSound) uiSound->mute = !fx;
}
