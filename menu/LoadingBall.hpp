#pragma once

#include "platform/core/Behaviour.hpp"

namespace sk {
class Image;
}

// The loading overlay's ball, turning clockwise on the screen.
class LoadingBall : public sk::Behaviour {
  public:
    static constexpr float kDegreesPerSecond = -80.f;  // negative: clockwise

    sk::Ref<sk::Image> ball;  // authored: the spinning image

    void Update() override;
};
