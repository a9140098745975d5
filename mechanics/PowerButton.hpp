#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace sk {
class Image;
class Slider;
}  // namespace sk
class ShooterController;
class SwipeTrail;
class TrainingShooter;

// The power bar: charges by a fixed step per frame while pressed and fires the
// shot (power, aim x, aim height) when the pointer is released over the
// control. Bands by the shown value: red above 7.5, yellow below 4, green
// between (both ends green). The value fired is the one shown plus one gain.
class PowerButton : public sk::Behaviour, public sk::PointerHandler {
  public:
    static constexpr float kRestPower = 3.f;
    static constexpr float kMaxShown = 9.5f;
    static constexpr float kGainPerFrame = 0.2f;
    static constexpr float kRedAbove = 7.5f;
    static constexpr float kYellowBelow = 4.f;

    // Authored (the HUD builder sets them on "Shooter/PowerButton"). The
    // control's rect must cover where the player aims: the touch that holds
    // the aim is the one whose release fires. The slider's range must cover
    // kRestPower..kMaxShown.
    sk::Ref<sk::GameObject> powerSlider;  // sibling "PowerSlider", hidden unless charging
    sk::Ref<sk::Slider> powerSliderValue;
    sk::Ref<sk::Image> fillColor;  // the bar's fill, tinted with the band colour
    sk::Color redcol{0.9f, 0.2f, 0.2f, 1.f};
    sk::Color greenCol{0.2f, 0.85f, 0.3f, 1.f};
    sk::Color yelCol{0.95f, 0.85f, 0.2f, 1.f};
    bool isTra = false;

    float powerV = kRestPower;
    float xDir = 0.f;
    float yDir = 0.f;
    bool pressed = false;
    bool isShooted = false;
    bool canShoot = false;
    sk::Ref<ShooterController> shooterController;  // set by the director for each shot
    // The training scene's shooter, fired instead when isTra (set by the training manager).
    sk::Ref<TrainingShooter> trainingPlayer;
    sk::Ref<SwipeTrail> swipe;  // found in the scene

    void Start() override;
    void Update() override;
    void OnPointerUp(sk::PointerEventData& data) override;

    void Pressed();
    void CloseSlider();
    void ChangeDir(float xDirT, float yDirT);
    void FindShooter(ShooterController* shc);
    void FindShooterTra(TrainingShooter* tra);

  private:
    // Fires the charge, if there is one.
    void Release();
    sk::Color BandColor(float shown) const;
};
