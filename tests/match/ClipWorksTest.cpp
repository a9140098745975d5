#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "match/ClipWorks.hpp"

namespace {

sk::AudioClipPtr Clip(const std::string& name) {
    return std::make_shared<sk::AudioClip>(name, std::vector<float>(64, 0.1f), 1, 22050);
}

TEST(ClipWorks, FinishMakesEveryClipOnceWhetherOrNotStartWasCalled) {
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "started first" : "not started");
        std::atomic<int> made{0};
        std::vector<ClipSlot> slots;
        ClipWorks works(2);
        for (int i = 0; i < 6; ++i)
            slots.push_back(works.Add([i, &made] {
                ++made;
                return Clip("clip " + std::to_string(i));
            }));
        if (started) works.Start();
        works.Finish();
        for (size_t i = 0; i < slots.size(); ++i) {
            ASSERT_TRUE(slots[i].Ready()) << i;
            ASSERT_NE(slots[i].Get(), nullptr);
            EXPECT_EQ(slots[i].Get()->name(), "clip " + std::to_string(i));
        }
        // Neither a second Finish nor a later Start makes anything again.
        works.Finish();
        works.Start();
        works.Finish();
        EXPECT_EQ(made, 6);
    }
}

}  // namespace
