#pragma once

namespace sk {

// The few keys the game reads. Escape also stands for the phone's back button.
// Left, Down, Right and the digits 1 to 3 pick the keeper's side; F1 shows the controls.
enum class KeyCode { Escape, F11, F12, Space, Left, Down, Right, Digit1, Digit2, Digit3, F1 };

}  // namespace sk
