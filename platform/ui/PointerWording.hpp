#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"

namespace sk {

class Text;

// Fits the pointer verb of the Text beside it to the pointer in use
// (InputSystem::pointerIsMouse): the authored touch words ("Tap", "tap") read
// "Click", "click" while it is a mouse, and again "Tap" once a finger takes
// over. Text that code sets later is reworded too. Screens get one on every
// label whose authored text has such a word; code that sets such a text on
// another label adds one itself.
class PointerWording : public Behaviour {
  public:
    void LateUpdate() override;

    // `text` with each whole word "Tap"/"tap" made "Click"/"click" when `mouse`.
    static std::string Reworded(const std::string& text, bool mouse);
    // Whether `text` has a word this rewords.
    static bool HasPointerWord(const std::string& text) { return Reworded(text, true) != text; }

  private:
    std::string source_;   // the text as it was given
    std::string written_;  // what this last wrote
};

}  // namespace sk
