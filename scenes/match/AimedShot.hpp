#pragma once

#include "platform/core/Math.hpp"

namespace sk {
class Camera;
class InputSystem;
}  // namespace sk
class PowerButton;

// One shot taken through the real input as a player takes it, for the bots: the finger comes
// down on the screen point of a spot on the goal line and stays still until the power bar
// shows a chosen value, then lifts. The bar runs only once the aim has met the goal; when it
// has not started a few frames after the press, the finger lifts and the caller aims again.
class AimedShot {
  public:
    enum class State { Holding, Released, GaveUp };

    // Frames the finger is held still waiting for the bar before it is lifted.
    static constexpr int kPatienceFrames = 12;

    // Puts the finger down on `aim` (world space) as `camera` shows it.
    void Press(sk::InputSystem& input, const sk::Camera& camera, const sk::Vector3& aim,
               float releaseAt);
    // One frame held after the press: lifts the finger once the bar shows the value
    // (Released), or when it has not started in time (GaveUp).
    State Hold(sk::InputSystem& input, const PowerButton& power);

  private:
    float releaseAt_ = 0.f;  // the shown bar value at which the finger lifts
    int frames_ = 0;         // frames held since the press
};
