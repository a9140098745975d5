#include "app/Allocator.hpp"

#include <malloc.h>

namespace app {
namespace {
constexpr int kMapOnItsOwnBytes = 128 << 10;  // the allocator's own starting bound
}  // namespace

void TuneAllocator() {
    // Setting the bound fixes it (and the trim bound) where the allocator would raise them.
    mallopt(M_MMAP_THRESHOLD, kMapOnItsOwnBytes);
}

}  // namespace app
