#include <SDL_events.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace {

using sk::Input;
using sk::InputSystem;
using sk::TouchPhase;
using sk::Vector2;

class InputTest : public ::testing::Test {
  protected:
    sk::World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    void Frame() { world.Step(1.f / 60.f); }
};

// What the primary pointer shows in one frame; no phase means no touch.
struct Seen {
    std::optional<TouchPhase> phase;
    bool down = false;  // GetMouseButtonDown(0)
    bool held = false;  // GetMouseButton(0)
    bool up = false;    // GetMouseButtonUp(0)
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return os << (s.phase ? names[static_cast<int>(*s.phase)] : "none") << " down=" << s.down
              << " held=" << s.held << " up=" << s.up;
}

Seen Observe() {
    Seen s;
    if (Input::touchCount() > 0) s.phase = Input::GetTouch(0).phase;
    s.down = Input::GetMouseButtonDown(0);
    s.held = Input::GetMouseButton(0);
    s.up = Input::GetMouseButtonUp(0);
    return s;
}

const Seen kBegan{TouchPhase::Began, true, true, false};
const Seen kStill{TouchPhase::Stationary, false, true, false};
const Seen kMoved{TouchPhase::Moved, false, true, false};
const Seen kEnded{TouchPhase::Ended, false, false, true};
const Seen kNone{};

struct Script {
    std::string name;
    // One entry per frame: what the script queues before the frame runs.
    std::vector<std::function<void(InputSystem&)>> frames;
    std::vector<Seen> expected;
};

void Nothing(InputSystem&) {}

TEST_F(InputTest, HeldMouseGoesThroughThePhasesAndNeverLosesATap) {
    const Vector2 a{100.f, 200.f}, b{140.f, 180.f};
    const std::vector<Script> scripts = {
        {"press, still, move, still, release",
         {[&](InputSystem& in) { in.Press(a); }, Nothing, [&](InputSystem& in) { in.Move(b); },
          Nothing, [](InputSystem& in) { in.Release(); }, Nothing},
         {kBegan, kStill, kMoved, kStill, kEnded, kNone}},
        {"tap within one frame",
         {[&](InputSystem& in) {
              in.Press(a);
              in.Release();
          },
          Nothing, Nothing},
         {kBegan, kEnded, kNone}},
        {"two taps within one frame",
         {[&](InputSystem& in) {
              in.Press(a);
              in.Release();
              in.Press(b);
              in.Release();
          },
          Nothing, Nothing, Nothing, Nothing},
         {kBegan, kEnded, kBegan, kEnded, kNone}},
        {"move back to the start within a frame is no motion",
         {[&](InputSystem& in) { in.Press(a); },
          [&](InputSystem& in) {
              in.Move(b);
              in.Move(a);
          },
          [](InputSystem& in) { in.Release(); }, Nothing},
         {kBegan, kStill, kEnded, kNone}},
        {"release while a move is pending",
         {[&](InputSystem& in) { in.Press(a); },
          [&](InputSystem& in) {
              in.Move(b);
              in.Release();
          },
          Nothing},
         {kBegan, {TouchPhase::Ended, false, false, true}, kNone}},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(s.frames.size(), s.expected.size());
        for (size_t f = 0; f < s.frames.size(); ++f) {
            s.frames[f](input);
            Frame();
            EXPECT_EQ(Observe(), s.expected[f]) << "frame " << f;
        }
        ASSERT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(InputTest, PositionsAndDeltasFollowTheContact) {
    input.Press({100.f, 200.f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100.f, 200.f}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0.f, 0.f}));
    input.Move({110.f, 190.f});
    input.Move({130.f, 170.f});  // several motions in one frame add up
    Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30.f, -30.f}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{130.f, 170.f}));
    input.Release();
    Frame();
    input.Move({400.f, 300.f});  // hovering after the release
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector2{400.f, 300.f}));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FingersGetSmallIdsAndTheFirstOneIsThePrimaryPointer) {
    input.TouchDown(9001, {10.f, 10.f});
    input.TouchDown(42, {500.f, 500.f});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{10.f, 10.f}));

    input.TouchUp(9001);
    input.TouchMove(42, {520.f, 500.f});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));  // the primary finger lifted
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);

    input.TouchDown(7, {50.f, 60.f});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The freed id 0 is reused; the new finger is the primary pointer now.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    input.TouchCancel(42);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButton(0));  // finger 7 still holds the primary pointer
}

class SdlInputTest : public InputTest {
  protected:
    void SetUp() override {
        sk::Screen::width = 800;
        sk::Screen::height = 600;
    }
    void TearDown() override {
        sk::Screen::width = 1280;
        sk::Screen::height = 720;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(SdlInputTest, WindowAndTouchCoordinatesBecomeBottomLeftPixels) {
    // The top-left pixel of the window is the top-left pixel of the screen.
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{0.5f, 599.5f}));
    input.HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 799, 599));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), (Vector2{799.5f, 0.5f}));
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 799, 599));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();

    // Touches are normalized to the window with y down.
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.25f));
    // SDL's mouse echo of that touch must not make a second contact.
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_TOUCH_MOUSEID));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200.f, 450.f}));
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 5, 0.25f, 0.25f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, KeysAreDownForOneFrameAndFocusLossCancelsContacts) {
    input.HandleSdlEvent(Key(SDLK_F11));
    input.HandleSdlEvent(Key(SDLK_SPACE, true));  // auto-repeat is not a press
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(sk::KeyCode::F11));
    EXPECT_FALSE(Input::GetKeyDown(sk::KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(sk::KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(sk::KeyCode::F11));
    input.HandleSdlEvent(Key(SDLK_AC_BACK));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(sk::KeyCode::Escape));

    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleSdlEvent(focus);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The release that follows when focus returns does not invent a contact.
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Text and the editing keys arrive as one ordered string for the frame, so "ab", an
// erase and "c" typed within one frame still spell "ac"; a held Backspace keeps erasing.
TEST_F(SdlInputTest, TypingIsOneOrderedStringForOneFrame) {
    auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    };
    input.HandleSdlEvent(text("ab"));
    input.HandleSdlEvent(Key(SDLK_BACKSPACE));
    input.HandleSdlEvent(Key(SDLK_BACKSPACE, true));
    input.HandleSdlEvent(text("\xC3\xA9"));  // é
    input.HandleSdlEvent(Key(SDLK_RETURN));
    Frame();
    EXPECT_EQ(Input::typed(), "ab\b\b\xC3\xA9\r");
    Frame();
    EXPECT_EQ(Input::typed(), "");
}

}  // namespace
