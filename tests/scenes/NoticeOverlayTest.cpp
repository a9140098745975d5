#include <gtest/gtest.h>

#include "platform/core/World.hpp"
#include "platform/services/Notices.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/NoticeOverlay.hpp"

namespace {

using scenes::NoticeOverlay;

// Notices come one at a time, each for its time on screen; the same failure told again (every
// save of a full disk) keeps its notice up instead of queueing copies; the strip goes when
// nothing is left, and it outlives scene changes.
TEST(NoticeOverlay, ShowsEachNoticeInTurnForItsTimeAndSurvivesSceneChanges) {
    sk::Notices::Take();
    sk::World world;
    world.RegisterScene(1, [](sk::World&) {});
    world.BeginBuild();
    NoticeOverlay& overlay = scenes::AddNoticeOverlay(world);
    world.EndBuild();
    const auto seconds = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 10.f + 0.5f); ++i) world.Step(0.1f);
    };
    world.Step(0.1f);
    EXPECT_FALSE(overlay.panel->activeSelf());

    sk::Notices::Tell("Could not save: No space left on device", "first");
    sk::Notices::Tell("Could not save: No space left on device", "again");
    sk::Notices::Tell("Your save could not be read", "second");
    world.Step(0.1f);
    EXPECT_EQ(overlay.showing(), "Could not save: No space left on device");
    EXPECT_EQ(overlay.label->text, overlay.showing());
    EXPECT_TRUE(overlay.panel->activeSelf());

    world.LoadScene(1);
    seconds(NoticeOverlay::kShowSeconds - 1.f);
    sk::Notices::Tell("Could not save: No space left on device", "still full");
    seconds(NoticeOverlay::kShowSeconds - 1.f);
    EXPECT_EQ(overlay.showing(), "Could not save: No space left on device");
    seconds(1.5f);
    EXPECT_EQ(overlay.showing(), "Your save could not be read");
    seconds(NoticeOverlay::kShowSeconds + 0.5f);
    EXPECT_EQ(overlay.showing(), "");
    EXPECT_FALSE(overlay.panel->activeSelf());
}

}  // namespace
