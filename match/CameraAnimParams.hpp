#pragma once

#include <string>

#include "platform/animation/AnimatorParams.hpp"

// The camera rig's animator triggers that CameraController sets; the rig's
// controller (scenes/match/MatchCameras.cpp) is made with them.
namespace camera_anim {

inline sk::AnimatorParams params{"Cameras"};

inline const std::string kEnter = params.Trigger("Enter");
inline const std::string kEnter2 = params.Trigger("Enter2");
inline const std::string kShoot = params.Trigger("Shoot");
inline const std::string kJimmy = params.Trigger("Jimmy");
inline const std::string kJimmy2 = params.Trigger("Jimmy2");
inline const std::string kJimmy3 = params.Trigger("Jimmy3");
inline const std::string kJimmy4 = params.Trigger("Jimmy4");
inline const std::string kPreShoot1 = params.Trigger("PreShoot1");
inline const std::string kEndMatch = params.Trigger("EndMatch");

}  // namespace camera_anim
