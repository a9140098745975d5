#include "scenes/match/AimedShot.hpp"

#include "mechanics/PowerButton.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Slider.hpp"

void AimedShot::Press(sk::InputSystem& input, const sk::Camera& camera, const sk::Vector3& aim,
                      float releaseAt) {
    const sk::Vector3 screen = camera.WorldToScreenPoint(aim);
    input.Press({screen.x, screen.y});
    releaseAt_ = releaseAt;
    frames_ = 0;
}

AimedShot::State AimedShot::Hold(sk::InputSystem& input, const PowerButton& power) {
    ++frames_;
    // The value the player sees: the slider, or the bar's own when it has none.
    const float shown = power.powerSliderValue ? power.powerSliderValue->value() : power.powerV;
    if (power.pressed && shown + 1e-4f >= releaseAt_) {
        input.Release();
        return State::Released;
    }
    if (!power.pressed && frames_ > kPatienceFrames) {
        // The aim missed the goal, or the time to release ran out.
        input.Release();
        return State::GaveUp;
    }
    return State::Holding;
}
