#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"

namespace sk {

class Text;

// Fits the pointer verb of the Text beside it to the device in use: the
// authored touch words ("Tap", "tap") read "Click", "click" once a mouse has
// reported. Text that code sets later is reworded too.
class PointerWording : public Behaviour {
  public:
    void LateUpdate() override;

    // `text` with each whole word "Tap"/"tap" made "Click"/"click" when `mouse`.
    static std::string Reworded(const std::string& text, bool mouse);

  private:
    std::string source_;   // the text as it was given
    std::string written_;  // what this last wrote
};

}  // namespace sk
