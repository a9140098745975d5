#pragma once

#include <array>
#include <string>

#include "platform/animation/AnimatorParams.hpp"

// The keeper's animator parameters that GoalKeeperController sets; the
// keeper's controller (scenes/match/KeeperAnimator.cpp) is made with them.
namespace keeper_anim {

inline sk::AnimatorParams params{"Keeper"};

inline const std::string kReady = params.Trigger("ready");
// The dives, side steps and saves, each named after the zone or save volume
// that starts it (the keeper's dive and save tables), and the jump.
inline const std::array<std::string, 13> kMoves = {
    params.Trigger("1"),   params.Trigger("2"),  params.Trigger("ssr"), params.Trigger("4"),
    params.Trigger("ssl"), params.Trigger("8"),  params.Trigger("9"),   params.Trigger("10"),
    params.Trigger("11"),  params.Trigger("13"), params.Trigger("14"),  params.Trigger("16"),
    params.Trigger("18")};
inline const std::string kJump = params.Trigger("jump");
// The two reactions to a save, and to a goal.
inline const std::array<std::string, 2> kHappy = params.NumberedTriggers<2>("Happy");
inline const std::array<std::string, 2> kSad = params.NumberedTriggers<2>("Sad");
inline const std::string kLineUp = params.Trigger("bef");

}  // namespace keeper_anim
