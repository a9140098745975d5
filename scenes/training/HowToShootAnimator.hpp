#pragma once

#include <memory>

#include "platform/animation/AnimatorController.hpp"

namespace scenes {

// The tutorial illustration's controller, on training.json's "HowToShoot"
// panel, keying each step's cover and the two miniature power bars
// (training_ui's kStepDims and kStepFills). Its triggers (how_to_anim) show
// one step each, the others dimmed: step 1 steady, step 2 the bar filling
// through every band again and again, step 3 the bar stopping in the green.
std::shared_ptr<const sk::AnimatorController> HowToShootAnimatorController();

}  // namespace scenes
