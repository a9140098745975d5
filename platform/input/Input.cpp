#include "platform/input/Input.hpp"

#include "platform/core/World.hpp"

namespace sk {
namespace {
InputSystem& System() {
    return World::Current().GetSystem<InputSystem>();
}
}  // namespace

int Input::touchCount() {
    return System().touchCount();
}
Touch Input::GetTouch(int index) {
    return System().GetTouch(index);
}
Vector2 Input::mousePosition() {
    return System().mousePosition();
}
bool Input::GetMouseButton(int button) {
    return System().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return System().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().GetMouseButtonUp(button);
}
bool Input::GetKeyDown(KeyCode key) {
    return System().GetKeyDown(key);
}
const std::string& Input::typed() {
    return System().typed();
}

}  // namespace sk
