#pragma once

#include <array>
#include <string>

#include "platform/animation/AnimatorParams.hpp"

// The training kicker's animator parameters that TrainingPlayer sets; its controller
// (scenes/training/TrainingAnimator.cpp) is made with them.
namespace training_anim {

inline sk::AnimatorParams params{"TrainingShooter"};

inline const std::string kTra = params.Trigger("Tra");  // back at the ball for the next shot
inline const std::string kShoot = params.Trigger("Shoot");
inline const std::string kIsLeftFoot = params.Bool("isLeftFoot");

}  // namespace training_anim

// The tutorial illustration's triggers that TrainingManager sets, one per aiming step; its
// controller (scenes/training/HowToShootAnimator.cpp) is made with them.
namespace how_to_anim {

inline sk::AnimatorParams params{"HowToShoot"};

inline const std::array<std::string, 3> kTeach = {
    params.Trigger("teach1"), params.Trigger("teach2"), params.Trigger("teach3")};

}  // namespace how_to_anim
