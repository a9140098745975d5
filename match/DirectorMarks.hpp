#pragma once

#include <string>

#include "platform/core/ChildNames.hpp"

// The marks below the director's object that the match scene places and the
// director hands to the kick's pieces: where the shooter stands for a right-
// or left-footed kick and where he comes from, where the keeper of the kick
// stands and where the other one waits.
namespace director_marks {

inline sk::ChildNames names{"MatchScript"};

inline const std::string kShooterCenterR = names.Declare("ShooterCenterR");
inline const std::string kShooterCenterL = names.Declare("ShooterCenterL");
inline const std::string kShooterBorn = names.Declare("ShooterBorn");
inline const std::string kGkWait = names.Declare("GKWait");
inline const std::string kGkCenter = names.Declare("GKCenter");

}  // namespace director_marks
