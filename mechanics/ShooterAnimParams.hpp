#pragma once

#include <array>
#include <string>

#include "platform/animation/AnimatorParams.hpp"

// The shooter's animator parameters that ShooterController sets; the
// shooter's controller (scenes/match/ShooterAnimator.cpp) is made with them.
namespace shooter_anim {

inline sk::AnimatorParams params{"Shooter"};

inline const std::string kLineUp = params.Trigger("bef");
inline const std::string kCaptain = params.Trigger("captain");
inline const std::string kWalk = params.Trigger("Walk");
inline const std::string kPrepare = params.Trigger("Prepare");
inline const std::string kRun = params.Trigger("Run");
inline const std::string kShoot = params.Trigger("Shoot");
// The three reactions to a goal, and to a miss.
inline const std::array<std::string, 3> kHappy = params.NumberedTriggers<3>("Happy");
inline const std::array<std::string, 3> kSad = params.NumberedTriggers<3>("Sad");
inline const std::string kIsLeftFoot = params.Bool("isLeftFoot");

}  // namespace shooter_anim
