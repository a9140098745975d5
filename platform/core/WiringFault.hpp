#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sk {

class Component;

// A fault in how the scene is put together: a required reference left empty, an animator
// parameter its controller does not have, a routine started on an inactive object. Such a
// fault is never silent:
// - a handler, when one is set (every test executable sets one that fails the running test);
// - otherwise, in a debug build, the message on stderr and an abort;
// - otherwise (release), the message once on stderr, and the game goes on.
void WiringFault(const std::string& message);

// Replaces the handler (an empty function restores the default); returns the previous one.
using WiringFaultHandler = std::function<void(const std::string&)>;
WiringFaultHandler SetWiringFaultHandler(WiringFaultHandler handler);

// "Object/Path (Type)": how a fault names the component it is about.
std::string Describe(const Component& component);

// Reports a missing required reference of `owner`, naming the object and the field.
// Returns whether the reference is there.
template <class Ref>
bool Require(const Component& owner, const Ref& ref, std::string_view field) {
    if (ref) return true;
    WiringFault(Describe(owner) + ": required reference " + std::string(field) + " is missing");
    return false;
}

}  // namespace sk
