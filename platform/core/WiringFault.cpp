#include "platform/core/WiringFault.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace sk {

namespace {

WiringFaultHandler& Handler() {
    static WiringFaultHandler handler;
    return handler;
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

}  // namespace sk
