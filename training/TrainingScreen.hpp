#pragma once

#include <array>
#include <string>

#include "platform/ui/ScreenNames.hpp"

// The training ground's HUD (assets/ui/training.json, built under the "TrainingHUD" canvas
// root after the shot controls) and every path in it that code looks up, from the root
// unless said.
namespace training_ui {

inline sk::ScreenNames screen{"training.json"};

inline const std::string kHowToShoot = screen.Declare("HowToShoot");
// Below HowToShoot, as the illustration's animation keys them: each step's cover, and the
// fill of the power bars of steps 2 and 3.
inline const std::array<std::string, 3> kStepDims = screen.DeclareEach<3>(
    kHowToShoot, [](size_t i) { return "Step" + std::to_string(i + 1) + "/Dim"; });
inline const std::array<std::string, 2> kStepFills = screen.DeclareEach<2>(
    kHowToShoot, [](size_t i) { return "Step" + std::to_string(i + 2) + "/Bar/Area/Fill"; });

inline const std::string kTutorial = screen.Declare("Tutorial");
inline const std::string kTutorialText = screen.Declare("Tutorial/Text");
inline const std::string kNextButton = screen.Declare("Tutorial/NextButton");
// Leaves the training for the main menu at any step.
inline const std::string kMenuButton = screen.Declare("MenuButton");

}  // namespace training_ui
