#pragma once

#include "platform/core/Behaviour.hpp"

namespace sk {

// Marks the control that Esc (and a phone's back button) presses: the close
// or back control of a panel. The EventSystem sends it the click the pointer
// would, so Esc does exactly what clicking it does, and only while the pointer
// could click it: shown, and not covered at its centre by something above. Of
// several such controls the topmost in drawing order is pressed. A screen
// file marks one with "escape": true.
class EscapeControl : public Behaviour {};

}  // namespace sk
