#pragma once

#include "platform/core/Behaviour.hpp"

// The figure the power control fires in the training scene. The training's
// player implements it, so the shot input needs nothing from the training.
class TrainingShooter : public sk::Behaviour {
  public:
    // The shot as the power control releases it: power, aim x and aim height (m).
    virtual void Shoot(float power, float xDir, float yDir) = 0;
};
