#include "platform/input/InputSystem.hpp"

#include <SDL_video.h>

#include <algorithm>

#include "platform/core/Screen.hpp"

namespace sk {
namespace {

bool IsOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

int KeyIndex(KeyCode key) {
    return static_cast<int>(key);
}

}  // namespace

InputSystem::InputSystem(World&) {}

// ---------------------------------------------------------------- feed

void InputSystem::Queue(EventKind kind, int64_t source, Vector2 position) {
    if (kind == EventKind::Down || kind == EventKind::Move)
        lastPointer_ = source == kMouseSource ? Pointer::Mouse : Pointer::Finger;
    // SDL reports many motions per frame; only the last one of a run counts.
    if (kind == EventKind::Move && !pending_.empty() && pending_.back().kind == EventKind::Move &&
        pending_.back().source == source) {
        pending_.back().position = position;
        return;
    }
    pending_.push_back({kind, source, position});
}

void InputSystem::Press(Vector2 position) {
    mousePresent_ = true;
    if (mouseHeld_) {
        Queue(EventKind::Move, kMouseSource, position);
        return;
    }
    mouseHeld_ = true;
    Queue(EventKind::Down, kMouseSource, position);
}

void InputSystem::Move(Vector2 position) {
    mousePresent_ = true;
    Queue(EventKind::Move, kMouseSource, position);
}

void InputSystem::Release() {
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    Queue(EventKind::Up, kMouseSource, {});
}

void InputSystem::TouchDown(int id, Vector2 position) {
    Queue(EventKind::Down, id, position);
}
void InputSystem::TouchMove(int id, Vector2 position) {
    Queue(EventKind::Move, id, position);
}
void InputSystem::TouchUp(int id) {
    Queue(EventKind::Up, id, {});
}
void InputSystem::TouchCancel(int id) {
    Queue(EventKind::Cancel, id, {});
}

void InputSystem::PressKey(KeyCode key) {
    keysQueued_[KeyIndex(key)] = true;
}

void InputSystem::Type(std::string_view typing) {
    typedQueued_ += typing;
}

Vector2 InputSystem::WindowToScreen(uint32_t windowId, int x, int y) const {
    // Window coordinates are points; the drawable may have more pixels (high DPI).
    float sx = 1.f, sy = 1.f;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::width) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::height) / static_cast<float>(wh);
        }
    }
    // The centre of the pixel the pointer is on, flipped to a bottom-left origin.
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(Screen::height) - (static_cast<float>(y) + 0.5f) * sy};
}

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Press(WindowToScreen(e.button.windowID, e.button.x, e.button.y));
            else
                Release();
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Move(WindowToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 p{e.tfinger.x * static_cast<float>(Screen::width),
                            (1.f - e.tfinger.y) * static_cast<float>(Screen::height)};
            const int64_t id = e.tfinger.fingerId;
            if (id == kMouseSource) return;
            if (e.type == SDL_FINGERDOWN)
                Queue(EventKind::Down, id, p);
            else if (e.type == SDL_FINGERMOTION)
                Queue(EventKind::Move, id, p);
            else
                Queue(EventKind::Up, id, {});
            return;
        }
        case SDL_TEXTINPUT:
            Type(e.text.text);
            return;
        case SDL_KEYDOWN:
            // Held, Backspace goes on erasing; every other key counts once.
            if (e.key.keysym.sym == SDLK_BACKSPACE) Type(std::string_view(&kBackspace, 1));
            if (e.key.repeat) return;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    PressKey(KeyCode::Escape);
                    break;
                case SDLK_F1:
                    PressKey(KeyCode::F1);
                    break;
                case SDLK_F11:
                    PressKey(KeyCode::F11);
                    break;
                case SDLK_F12:
                    PressKey(KeyCode::F12);
                    break;
                case SDLK_SPACE:
                    PressKey(KeyCode::Space);
                    break;
                case SDLK_LEFT:
                    PressKey(KeyCode::Left);
                    break;
                case SDLK_DOWN:
                    PressKey(KeyCode::Down);
                    break;
                case SDLK_RIGHT:
                    PressKey(KeyCode::Right);
                    break;
                case SDLK_1:
                case SDLK_KP_1:
                    PressKey(KeyCode::Digit1);
                    break;
                case SDLK_2:
                case SDLK_KP_2:
                    PressKey(KeyCode::Digit2);
                    break;
                case SDLK_3:
                case SDLK_KP_3:
                    PressKey(KeyCode::Digit3);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    Type(std::string_view(&kEnter, 1));
                    break;
                default:
                    break;
            }
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            // Nothing will report the fingers' release now: cancel every contact.
            for (const Contact& c : contacts_) Queue(EventKind::Cancel, c.source, {});
            for (const PendingEvent& p : std::vector<PendingEvent>(pending_))
                if (p.kind == EventKind::Down) Queue(EventKind::Cancel, p.source, {});
            mouseHeld_ = false;
            return;
        default:
            return;
    }
}

// ---------------------------------------------------------------- frame

InputSystem::Contact* InputSystem::FindContact(int64_t source) {
    for (Contact& c : contacts_)
        if (c.source == source) return &c;
    return nullptr;
}

int InputSystem::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(contacts_.begin(), contacts_.end(),
                         [id](const Contact& c) { return c.touch.fingerId == id; }))
            return id;
}

bool InputSystem::Apply(const PendingEvent& e) {
    Contact* c = FindContact(e.source);
    switch (e.kind) {
        case EventKind::Down:
            if (c) {
                // Its release is shown this frame; the new contact begins next frame.
                if (IsOver(c->touch.phase)) return false;
                c->touch.position = e.position;  // a repeated down: treat as motion
                return true;
            }
            contacts_.push_back({e.source,
                                 {FreeFingerId(), e.position, {0.f, 0.f}, TouchPhase::Began},
                                 e.position});
            if (!hasPrimary_) {
                hasPrimary_ = true;
                primarySource_ = e.source;
            }
            if (e.source == kMouseSource) hoverPosition_ = e.position;
            return true;
        case EventKind::Move:
            if (!c) {
                if (e.source == kMouseSource) hoverPosition_ = e.position;
                return true;
            }
            if (IsOver(c->touch.phase)) return false;
            c->touch.position = e.position;
            if (e.source == kMouseSource) hoverPosition_ = e.position;
            return true;
        case EventKind::Up:
        case EventKind::Cancel:
            if (!c) return true;
            // Began is shown for a whole frame before the contact can end.
            if (c->touch.phase == TouchPhase::Began || IsOver(c->touch.phase)) return false;
            c->touch.phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
    return true;
}

void InputSystem::OnFrameStart() {
    // Contacts that ended last frame are gone now.
    std::erase_if(contacts_, [this](const Contact& c) {
        if (!IsOver(c.touch.phase)) return false;
        if (hasPrimary_ && primarySource_ == c.source) hasPrimary_ = false;
        return true;
    });
    for (Contact& c : contacts_) {
        c.frameStartPosition = c.touch.position;
        c.touch.phase = TouchPhase::Stationary;
    }

    size_t applied = 0;
    while (applied < pending_.size() && Apply(pending_[applied])) ++applied;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));

    for (Contact& c : contacts_) {
        if (c.touch.phase == TouchPhase::Began) {
            c.touch.deltaPosition = {0.f, 0.f};
            continue;
        }
        c.touch.deltaPosition = c.touch.position - c.frameStartPosition;
        const bool moved = c.touch.deltaPosition != Vector2{0.f, 0.f};
        if (c.touch.phase == TouchPhase::Stationary && moved) c.touch.phase = TouchPhase::Moved;
    }

    keysDown_ = keysQueued_;
    keysQueued_.fill(false);
    typed_ = std::move(typedQueued_);
    typedQueued_.clear();
}

// ---------------------------------------------------------------- state

Touch InputSystem::GetTouch(int i) const {
    return contacts_.at(static_cast<size_t>(i)).touch;
}

const InputSystem::Contact* InputSystem::Primary() const {
    if (!hasPrimary_) return nullptr;
    for (const Contact& c : contacts_)
        if (c.source == primarySource_) return &c;
    return nullptr;
}

Vector2 InputSystem::mousePosition() const {
    const Contact* p = Primary();
    return p ? p->touch.position : hoverPosition_;
}

bool InputSystem::GetMouseButton(int button) const {
    const Contact* p = Primary();
    return button == 0 && p && !IsOver(p->touch.phase);
}

bool InputSystem::GetMouseButtonDown(int button) const {
    const Contact* p = Primary();
    return button == 0 && p && p->touch.phase == TouchPhase::Began;
}

bool InputSystem::GetMouseButtonUp(int button) const {
    const Contact* p = Primary();
    return button == 0 && p && IsOver(p->touch.phase);
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    return keysDown_[KeyIndex(key)];
}

void InputSystem::ConsumeKeyDown(KeyCode key) {
    keysDown_[KeyIndex(key)] = false;
}

bool InputSystem::pointerIsMouse() const {
    if (lastPointer_ == Pointer::None) return !touchScreen_;
    return lastPointer_ == Pointer::Mouse;
}

}  // namespace sk
