#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"

namespace sk {
class RectTransform;
}

namespace scenes {

// Keeps a column of controls closed up: every frame the shown ones are placed one under the
// other from `top`, `step` apart, so a hidden control (continue, training) leaves no gap.
class StackedColumn : public sk::Behaviour {
  public:
    std::vector<sk::Ref<sk::RectTransform>> items;  // top to bottom
    float top = 0.f;                                // y of the first, reference units
    float step = 0.f;

    void LateUpdate() override;
};

}  // namespace scenes
