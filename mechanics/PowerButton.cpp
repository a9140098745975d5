#include "mechanics/PowerButton.hpp"

#include <algorithm>

#include "mechanics/ShooterController.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "mechanics/TrainingShooter.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

void PowerButton::Start() {
    swipe = sk::FindObjectOfType<SwipeTrail>();
}

void PowerButton::Update() {
    if (!canShoot || isShooted) return;
    powerV = std::clamp(powerV, kRestPower, kMaxShown);
    if (pressed) {
        // The gain is per frame: the bar's speed follows the frame rate, as the
        // player sees it fill.
        if (powerSliderValue) powerSliderValue->SetValue(powerV);
        powerV += kGainPerFrame;
    } else {
        powerV = kRestPower;
    }
    if (fillColor && powerSliderValue) fillColor->color = BandColor(powerSliderValue->value());
}

sk::Color PowerButton::BandColor(float shown) const {
    if (shown > kRedAbove) return redcol;
    if (shown < kYellowBelow) return yelCol;
    return greenCol;
}

void PowerButton::OnPointerUp(sk::PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    // The UI hands the release to the control the finger went down on; the
    // shot goes only when the finger also comes up over it.
    const auto* events = gameObject().world()->FindSystem<sk::EventSystem>();
    if (events && events->HandlerAt(data.position) != &gameObject()) return;
    Release();
}

void PowerButton::Release() {
    if (!canShoot || !pressed) return;
    if (isTra) {
        if (trainingPlayer) trainingPlayer->Shoot(powerV, xDir, yDir);
    } else if (shooterController) {
        shooterController->Shoot(powerV, xDir, yDir);
    }
    isShooted = true;
    if (swipe) swipe->canShoot = false;
    pressed = false;
    canShoot = false;
}

void PowerButton::Pressed() {
    if (!canShoot) return;
    pressed = true;
    if (powerSlider) powerSlider->SetActive(true);
}

void PowerButton::CloseSlider() {
    if (powerSlider) powerSlider->SetActive(false);
    powerV = kRestPower;
    xDir = 0.f;
    yDir = 0.f;
    pressed = false;
    isShooted = false;
}

void PowerButton::ChangeDir(float xDirT, float yDirT) {
    xDir = xDirT;
    yDir = yDirT;
}

void PowerButton::FindShooter(ShooterController* shc) {
    shooterController = shc;
}

void PowerButton::FindShooterTra(TrainingShooter* tra) {
    trainingPlayer = tra;
}
