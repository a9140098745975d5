#pragma once

#include <array>
#include <string>

#include "platform/animation/AnimatorParams.hpp"

// The keeper's animator parameters that GoalKeeperController sets; the
// keeper's controller (scenes/match/KeeperAnimator.cpp) is made with them.
namespace keeper_anim {

inline sk::AnimatorParams params{"Keeper"};

inline const std::string kReady = params.Trigger("ready");
// The dives, side steps and saves; each trigger is named after the zone or
// save volume that starts it.
inline const std::string kDiveFarHighRight = params.Trigger("1");
inline const std::string kDiveFarLowRight = params.Trigger("2");
inline const std::string kSideStepRight = params.Trigger("ssr");
inline const std::string kDiveNearLowRight = params.Trigger("4");
inline const std::string kSideStepLeft = params.Trigger("ssl");
inline const std::string kDiveNearLowLeft = params.Trigger("8");
inline const std::string kDiveFarHighLeft = params.Trigger("9");
inline const std::string kDiveFarLowLeft = params.Trigger("10");
inline const std::string kReachHighRight = params.Trigger("11");
inline const std::string kReachHighLeft = params.Trigger("13");
inline const std::string kSmotherRight = params.Trigger("14");
inline const std::string kSmotherLeft = params.Trigger("16");
inline const std::string kTwoHandedCatch = params.Trigger("18");
// All of them, cleared when the keeper crouches for the next kick (with kJump).
inline const std::array<std::string, 13> kMoves = {
    kDiveFarHighRight, kDiveFarLowRight, kSideStepRight,  kDiveNearLowRight, kSideStepLeft,
    kDiveNearLowLeft,  kDiveFarHighLeft, kDiveFarLowLeft, kReachHighRight,   kReachHighLeft,
    kSmotherRight,     kSmotherLeft,     kTwoHandedCatch};
inline const std::string kJump = params.Trigger("jump");
// The two reactions to a save, and to a goal.
inline const std::array<std::string, 2> kHappy = params.NumberedTriggers<2>("Happy");
inline const std::array<std::string, 2> kSad = params.NumberedTriggers<2>("Sad");
inline const std::string kLineUp = params.Trigger("bef");

}  // namespace keeper_anim
