#include "platform/services/Notices.hpp"

#include <cstdio>
#include <utility>

namespace sk {
namespace {
constexpr size_t kMaxPending = 8;
}  // namespace

void Notices::Tell(std::string screen, std::string_view log) {
    std::fprintf(stderr, "spotkick: %.*s\n", static_cast<int>(log.size()), log.data());
    std::fflush(stderr);
    std::lock_guard lock(mutex_);
    // Nobody takes them in a run without the overlay: keep only the latest few.
    if (pending_.size() >= kMaxPending) pending_.erase(pending_.begin());
    pending_.push_back(std::move(screen));
}

std::vector<std::string> Notices::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_, {});
}

}  // namespace sk
