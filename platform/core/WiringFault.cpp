#include "platform/core/WiringFault.hpp"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <typeinfo>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace sk {

namespace {

WiringFaultHandler& Handler() {
    static WiringFaultHandler handler;
    return handler;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void WiringFault(const std::string& message) {
    if (const WiringFaultHandler& handler = Handler()) {
        handler(message);
        return;
    }
#ifndef NDEBUG
    std::fprintf(stderr, "spotkick: wiring fault: %s\n", message.c_str());
    std::abort();
#else
    // Once per message: a fault met every frame must not flood the log.
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    if (told.insert(message).second)
        std::fprintf(stderr, "spotkick: wiring fault: %s\n", message.c_str());
#endif
}

WiringFaultHandler SetWiringFaultHandler(WiringFaultHandler handler) {
    WiringFaultHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

std::string Describe(const Component& component) {
    std::string path = component.gameObject().name;
    for (const Transform* t = component.gameObject().transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path + " (" + TypeName(typeid(component)) + ")";
}

}  // namespace sk
