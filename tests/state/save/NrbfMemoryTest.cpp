// Its own test program: it counts every allocation of the process through a replaced global
// operator new, which would get in the way of other tests.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "CraftedSave.hpp"
#include "state/save/NrbfReader.hpp"
#include "state/save/PlayerDataCodec.hpp"

namespace {

std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};

void* Counted(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    const size_t now = live += malloc_usable_size(p);
    size_t top = peak.load();
    while (now > top && !peak.compare_exchange_weak(top, now)) {
    }
    return p;
}

void Uncounted(void* p) {
    if (!p) return;
    live -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(size_t size) {
    return Counted(size);
}
void* operator new[](size_t size) {
    return Counted(size);
}
void operator delete(void* p) noexcept {
    Uncounted(p);
}
void operator delete[](void* p) noexcept {
    Uncounted(p);
}
void operator delete(void* p, size_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, size_t) noexcept {
    Uncounted(p);
}

namespace {

TEST(NrbfMemory, ParsingTakesMemoryProportionalToTheFile) {
    for (const size_t size : {size_t{16} << 10, size_t{256} << 10, size_t{1} << 20}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> bytes = CraftOneLongClassManyRecords(size);
        ASSERT_LE(bytes.size(), size);
        ASSERT_GT(bytes.size(), size - 16);
        nrbf::Document document;
        std::string why;
        const size_t before = live;
        peak = before;
        ASSERT_TRUE(nrbf::Parse(bytes, document, &why)) << why;
        const size_t used = peak - before;
        EXPECT_GT(document.objects.size(), size / 2 / 10 - 16);
        // Measured: about 10 bytes for each byte of the file (1 MiB: 10 MB).
        EXPECT_LT(used, 32 * bytes.size()) << used << " bytes for " << bytes.size();
        // The game's reader refuses it, in the same bound.
        PlayerData record;
        peak = live.load();
        const size_t start = live;
        EXPECT_FALSE(DecodePlayerData(bytes, record, &why));
        EXPECT_LT(peak - start, 32 * bytes.size());
    }
}

}  // namespace
