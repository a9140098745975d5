#pragma once

#include <string>

#include "platform/ui/ScreenNames.hpp"

// The shooting controls (assets/ui/shot.json), built first under the match's HUD root and the
// training ground's, and every path in it that code looks up, from that root.
namespace shot_ui {

inline sk::ScreenNames screen{"shot.json"};

inline const std::string kShooter = screen.Declare("Shooter");
inline const std::string kPowerButton = screen.Declare("Shooter/PowerButton");
inline const std::string kPowerSlider = screen.Declare("Shooter/PowerSlider");
inline const std::string kBandYellow = screen.Declare("Shooter/PowerSlider/Bands/Yellow");
inline const std::string kBandGreen = screen.Declare("Shooter/PowerSlider/Bands/Green");
inline const std::string kBandRed = screen.Declare("Shooter/PowerSlider/Bands/Red");
inline const std::string kPowerFill = screen.Declare("Shooter/PowerSlider/Track/FillArea/Fill");
inline const std::string kShootHint = screen.Declare("Shooter/Hint");
inline const std::string kShootHintPlate = screen.Declare("Shooter/Hint/Plate");

}  // namespace shot_ui
