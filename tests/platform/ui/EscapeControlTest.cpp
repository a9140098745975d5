#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/EscapeControl.hpp"

namespace {

// Reads Esc in Update, as the match's pause control does.
struct EscapeReader : sk::Behaviour {
    bool seen = false;
    void Update() override { seen = seen || sk::Input::GetKeyDown(sk::KeyCode::Escape); }
};

class EscapeControlTest : public uitest::UiTest {
  protected:
    // A panel: a full-screen dim that takes the pointer, and a close control marked for Esc.
    sk::GameObject& Panel(const std::string& name, sk::Vector2 closeAt) {
        sk::RectTransform& panel = Box(canvas.gameObject(), name, {0.f, 0.f}, {1280.f, 720.f});
        panel.gameObject().AddComponent<sk::Image>();
        sk::Button& close = MakeButton(panel.gameObject(), name + "Close", closeAt);
        close.gameObject().AddComponent<sk::EscapeControl>();
        return panel.gameObject();
    }
};

// The hub with two panels: the market, and a message over it whose close sits elsewhere.
// Esc presses the close control the mouse could press, the topmost one, and only that.
TEST_F(EscapeControlTest, EscPressesTheTopmostReachableCloseControlAndOnlyThatOne) {
    MakeButton(canvas.gameObject(), "MainMenu", {1000.f, 20.f});  // not a close control
    sk::GameObject& market = Panel("Market", {1000.f, 600.f});
    sk::GameObject& message = Panel("Message", {540.f, 200.f});
    sk::RectTransform& cover = Box(canvas.gameObject(), "Cover", {0.f, 0.f}, {1280.f, 720.f});
    cover.gameObject().AddComponent<sk::Image>();  // a loading cover over everything
    auto& reader = canvas.gameObject().AddComponent<EscapeReader>();

    struct Case {
        const char* name;
        bool market, message, cover, closeInteractable;
        std::vector<std::string> clicks;
        bool escLeftForOthers;
    };
    const Case cases[] = {
        {"no panel open", false, false, false, true, {}, true},
        {"the market", true, false, false, true, {"MarketClose.onClick"}, false},
        {"the message over the market", true, true, false, true, {"MessageClose.onClick"}, false},
        {"the message alone", false, true, false, true, {"MessageClose.onClick"}, false},
        {"under the loading cover", true, false, true, true, {}, true},
        // A click on a control that is not interactable does nothing, and neither does Esc.
        {"a close that does not react", true, false, false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        market.SetActive(c.market);
        message.SetActive(c.message);
        cover.gameObject().SetActive(c.cover);
        market.Find("MarketClose")->GetComponent<sk::Button>()->interactable = c.closeInteractable;
        Frame();
        log.clear();
        reader.seen = false;
        input.PressKey(sk::KeyCode::Escape);
        Frame();
        EXPECT_EQ(log, c.clicks);
        EXPECT_EQ(reader.seen, c.escLeftForOthers);
        // One press, one click: the next frame does nothing more.
        Frame();
        EXPECT_EQ(log, c.clicks);
    }
}

}  // namespace
