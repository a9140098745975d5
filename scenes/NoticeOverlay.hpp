#pragma once

#include <deque>
#include <string>

#include "platform/core/Behaviour.hpp"

namespace sk {
class GameObject;
class Text;
class World;
}  // namespace sk

namespace scenes {

// The strip at the top of the screen that shows sk::Notices (a save that failed, a save that
// could not be read) over every scene, one at a time, each for a few real seconds. It lives on
// a persistent object of its own, so no scene has to make room for it, and it never catches
// the pointer.
class NoticeOverlay : public sk::Behaviour {
  public:
    static constexpr float kShowSeconds = 8.f;  // real time: a paused match does not hold it

    sk::GameObject* panel = nullptr;
    sk::Text* label = nullptr;

    void Update() override;

    // The notice on screen, empty when none.
    const std::string& showing() const { return showing_; }

  private:
    std::deque<std::string> waiting_;
    std::string showing_;
    float shownFor_ = 0.f;
};

// Creates the overlay's persistent object in `world` (between BeginBuild and EndBuild).
NoticeOverlay& AddNoticeOverlay(sk::World& world);

}  // namespace scenes
