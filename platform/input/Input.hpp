#pragma once

#include <string>

#include "platform/input/InputSystem.hpp"

namespace sk {

// Static face of the current world's InputSystem, as behaviours read it:
// Input::touchCount(), Input::GetTouch(0).phase, Input::GetMouseButtonDown(0).
struct Input {
    static int touchCount();
    static Touch GetTouch(int index);
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(KeyCode key);
    // This frame's typing (InputSystem::typed).
    static const std::string& typed();
};

}  // namespace sk
