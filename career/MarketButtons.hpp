#pragma once

#include <cstdint>

#include "platform/core/Behaviour.hpp"

namespace sk {
class Button;
}
class Upgrade;

// One of the market's eighteen level buttons: its click selects its upgrade number.
class MarketButtons : public sk::Behaviour {
  public:
    std::int32_t upButNum = 0;  // authored, 1 to 18

    void Start() override;

  private:
    sk::Ref<Upgrade> upgrade;
    sk::Ref<sk::Button> button;
};
