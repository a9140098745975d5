#include <gtest/gtest.h>

#include <string>

#include "platform/ui/PointerWording.hpp"
#include "platform/ui/Text.hpp"
#include "tests/platform/ui/UiFixture.hpp"

namespace {

TEST(PointerWording, RewordsWholeTouchWordsForAMouseOnly) {
    struct Case {
        const char* text;
        bool mouse;
        const char* expected;
    };
    const Case cases[] = {
        {"Tap a side of the goal to dive", true, "Click a side of the goal to dive"},
        {"Tap a side of the goal to dive", false, "Tap a side of the goal to dive"},
        {"Hold, then tap again. Tap!", true, "Hold, then click again. Click!"},
        {"Tapped, tapestry, stop tap", true, "Tapped, tapestry, stop click"},
        {"tap", true, "click"},
        {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sk::PointerWording::Reworded(c.text, c.mouse), c.expected) << c.text;
}

class PointerWordingWorld : public uitest::UiTest {};

TEST_F(PointerWordingWorld, FollowsThePointerInUseAndTextSetLater) {
    sk::RectTransform& box = Box(canvas.gameObject(), "Hint", {0.f, 0.f}, {400.f, 40.f});
    auto& text = box.gameObject().AddComponent<sk::Text>();
    box.gameObject().AddComponent<sk::PointerWording>();
    text.text = "Tap two of your players";
    Frame();
    EXPECT_EQ(text.text, "Tap two of your players") << "no pointer has reported yet";
    input.Move({10.f, 10.f});
    Frame();
    EXPECT_EQ(text.text, "Click two of your players");
    Frame();
    EXPECT_EQ(text.text, "Click two of your players") << "stable from frame to frame";
    text.text = "Tap and Hold the screen";  // set by code later
    Frame();
    EXPECT_EQ(text.text, "Click and Hold the screen");
    // A finger takes over on a machine with both: the authored words come back.
    input.TouchDown(3, {20.f, 20.f});
    Frame();
    EXPECT_EQ(text.text, "Tap and Hold the screen");
    input.TouchUp(3);
    Frame();
    EXPECT_EQ(text.text, "Tap and Hold the screen") << "the finger is still the pointer in use";
    input.Press({30.f, 30.f});
    input.Release();
    Frame();
    EXPECT_EQ(text.text, "Click and Hold the screen");
}

// A window on a machine without a touch screen words its hints for the mouse from the start.
TEST_F(PointerWordingWorld, WithoutATouchScreenTheMouseIsAssumedBeforeAnyPointerReports) {
    input.SetTouchScreen(false);
    sk::RectTransform& box = Box(canvas.gameObject(), "Hint", {0.f, 0.f}, {400.f, 40.f});
    auto& text = box.gameObject().AddComponent<sk::Text>();
    box.gameObject().AddComponent<sk::PointerWording>();
    text.text = "Tap a side of the goal to dive";
    Frame();
    EXPECT_EQ(text.text, "Click a side of the goal to dive");
    input.TouchDown(0, {20.f, 20.f});
    Frame();
    EXPECT_EQ(text.text, "Tap a side of the goal to dive");
}

}  // namespace
