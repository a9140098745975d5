#pragma once

#include <memory>

#include "platform/animation/AnimatorController.hpp"

namespace scenes {

// The training kicker's controller: the stance at the ball "Stance" (also
// where "Tra" puts the figure back for each shot), and the match shooter's
// kick, right or left foot by the bool "isLeftFoot", on "Shoot". The kick
// raises AnimatorTimingForce at the strike.
std::shared_ptr<const sk::AnimatorController> TrainingAnimatorController();

}  // namespace scenes
