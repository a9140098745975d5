#pragma once

#include <memory>

#include "platform/animation/AnimatorController.hpp"
#include "platform/core/Math.hpp"

namespace scenes {

// Moments of the kicking clip, seconds after the "Shoot" trigger starts it.
// The keeper is told to dive a little before the strike, so that a dive to
// the right side has its body across the ball's path when the ball arrives
// (0.35-0.6 s after the strike).
struct ShooterKickTiming {
    static constexpr float kKeeperDive = 0.52f;  // GkTimingAnim
    static constexpr float kStrike = 0.58f;      // AnimatorTimingForce: the foot meets the ball
};

// Where a right-footed kicker stands relative to the ball (m, the figure
// facing +z) so that the kick clip's boot meets the ball at the strike; a
// left-footed one stands at the mirror image (x negated).
inline constexpr sk::Vector3 kKickSpotFromBall{-0.02f, 0.f, -0.9f};

// Metres the walk-up carries the hips forward before the figure is placed
// at the ball; "ShooterBorn" stands this far behind the kicking spot.
inline constexpr float kWalkUpDistance = 4.29f;

// What other kickers' controllers share with the shooter's (the training
// ground's): the right-footed kick with its two events, the states
// "KickRight" and "KickLeft" (its mirror) entered from any state on the
// trigger "Shoot" by the bool "isLeftFoot" (both parameters the caller's),
// and the stance at the ball.
std::shared_ptr<const sk::AnimationClip> ShooterKickClip();
void AddKickStates(sk::AnimatorController& controller, int layer);
std::shared_ptr<const sk::AnimationClip> ShooterStanceClip();

// The shooter's controller, shared by every player figure. Layer 0: "Idle",
// the walk-up "Walk" (leaving it calls the director's PrepareShoot), the
// stance "Prepare", the kick (right or left foot by the bool "isLeftFoot"),
// the reactions "Happy0".."Happy2" and "Sad0".."Sad2" ending in
// "DestroyShooter" (leaving it removes the shooter), the end-of-match "Run".
// Layer 1: the line-up poses "bef" and "captain".
std::shared_ptr<const sk::AnimatorController> ShooterAnimatorController();

}  // namespace scenes
