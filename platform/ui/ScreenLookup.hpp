#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.hpp"

namespace sk {

// Lookups by a declared screen path below the object a screen was built
// under. The library has checked that the path is there; a missing object or
// a component the element's type does not carry is a programming error,
// thrown as std::logic_error naming the path.
inline GameObject& ScreenObject(const GameObject& root, const std::string& path) {
    if (GameObject* o = root.Find(path)) return *o;
    throw std::logic_error("\"" + root.name + "\" has no screen element \"" + path + "\"");
}

template <class T>
T& ScreenComponent(const GameObject& root, const std::string& path) {
    if (T* c = ScreenObject(root, path).GetComponent<T>()) return *c;
    throw std::logic_error("screen element \"" + path + "\" lacks the component its code needs");
}

}  // namespace sk
