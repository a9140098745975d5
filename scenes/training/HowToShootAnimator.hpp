#pragma once

#include <memory>

#include "platform/animation/AnimatorController.hpp"

namespace scenes {

// The tutorial illustration's controller, on the "HowToShoot" panel whose
// children "Step1".."Step3" each hold a "Dim" cover and, for the last two,
// a miniature power bar "Bar/Area/Fill". Triggers "teach1".."teach3" show
// one step each, the others dimmed: step 1 steady, step 2 the bar filling
// through every band again and again, step 3 the bar stopping in the green.
std::shared_ptr<const sk::AnimatorController> HowToShootAnimatorController();

}  // namespace scenes
