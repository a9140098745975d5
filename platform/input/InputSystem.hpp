#pragma once

#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/input/Touch.hpp"

namespace sk {

class World;

// Touches, the primary pointer and a few keys, as one consistent state per
// frame. Raw events (from SDL, or from a script in headless runs and tests)
// are queued as they arrive and turned into the frame's state in
// OnFrameStart, so every behaviour in a frame sees the same touches.
//
// Phase rules for each contact (a held mouse button is one contact):
//   Began on the frame it goes down, then Moved on frames with motion and
//   Stationary on frames without, Ended (or Canceled) on the frame it comes
//   up, and gone the frame after. A press and a release queued within one
//   frame still show Began and Ended on two consecutive frames: events that
//   would hide a phase wait for the next frame, so no tap is lost.
//
// The primary pointer (what GetMouseButton(0) and mousePosition report) is
// the mouse contact, or else the first finger down.
class InputSystem : public EngineSystem {
  public:
    explicit InputSystem(World& world);

    void OnFrameStart() override;

    // ---- feed: SDL ----
    // Mouse buttons and motion (the left button only), finger events and key
    // presses. Window coordinates (top-left origin, points) and normalized
    // touch coordinates are converted to Screen pixels (bottom-left origin).
    // Mouse events SDL synthesizes from touches are ignored (the finger
    // events already carry them). Losing the window's focus cancels contacts.
    void HandleSdlEvent(const SDL_Event& event);

    // ---- feed: script (screen pixels, bottom-left origin) ----
    // The primary mouse button. Press while held acts as a move; Release with
    // nothing held is ignored; Move without a press moves the hover position.
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release();
    // Fingers, keyed by the caller's id (any int; the Touch gets its own fingerId).
    void TouchDown(int id, Vector2 position);
    void TouchMove(int id, Vector2 position);
    void TouchUp(int id);
    void TouchCancel(int id);
    void PressKey(KeyCode key);
    // Typing, in the order it happened: UTF-8 text, kBackspace for each Backspace (its
    // repeats included) and kEnter for Return.
    void Type(std::string_view typing);
    // Whether the machine has a touch screen, as the window finds; until told,
    // the system assumes one (headless runs, tests).
    void SetTouchScreen(bool present) { touchScreen_ = present; }

    // ---- this frame's state ----
    int touchCount() const { return static_cast<int>(contacts_.size()); }
    // i in [0, touchCount()), in the order the contacts began.
    Touch GetTouch(int i) const;
    // The primary pointer's position, or the last position the mouse hovered at.
    Vector2 mousePosition() const;
    // Only button 0 (primary) is tracked; other buttons read as up.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKeyDown(KeyCode key) const;
    // What was typed this frame (see Type); a text field reads it only while it has the keyboard.
    static constexpr char kBackspace = '\b';
    static constexpr char kEnter = '\r';
    const std::string& typed() const { return typed_; }
    // Takes this frame's press of `key` from everything that reads it later in
    // the frame: a key that has done its job in one place must not act again.
    void ConsumeKeyDown(KeyCode key);
    // A mouse has reported (or the script used Press/Move): hovering means something.
    bool mousePresent() const { return mousePresent_; }
    // The pointer in use is a mouse (for words such as "Click" against "Tap"):
    // the kind that last went down or moved, or before either has, a mouse
    // unless the machine has a touch screen.
    bool pointerIsMouse() const;

  private:
    // Contacts are keyed by their source: the mouse, or a finger id from SDL
    // or the script.
    static constexpr int64_t kMouseSource = INT64_MIN;
    enum class EventKind { Down, Move, Up, Cancel };
    struct PendingEvent {
        EventKind kind;
        int64_t source;
        Vector2 position;
    };
    struct Contact {
        int64_t source;
        Touch touch;
        Vector2 frameStartPosition;
    };

    void Queue(EventKind kind, int64_t source, Vector2 position);
    // False when the event has to wait for the next frame.
    bool Apply(const PendingEvent& e);
    Contact* FindContact(int64_t source);
    const Contact* Primary() const;
    int FreeFingerId() const;
    Vector2 WindowToScreen(uint32_t windowId, int x, int y) const;

    std::vector<PendingEvent> pending_;
    std::vector<Contact> contacts_;
    int64_t primarySource_ = 0;
    bool hasPrimary_ = false;
    Vector2 hoverPosition_{0.f};
    bool mousePresent_ = false;
    enum class Pointer { None, Mouse, Finger };
    Pointer lastPointer_ = Pointer::None;
    bool touchScreen_ = true;
    bool mouseHeld_ = false;  // as queued, ahead of the frame state
    static constexpr int kKeyCount = 11;
    std::array<bool, kKeyCount> keysQueued_{};
    std::array<bool, kKeyCount> keysDown_{};
    std::string typedQueued_, typed_;
};

}  // namespace sk
