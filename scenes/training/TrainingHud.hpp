#pragma once

namespace sk {
class ScreenLibrary;
class World;
}  // namespace sk
class TrainingManager;

namespace scenes {

// The training HUD's canvas root, where training.json's paths start.
inline constexpr const char* kTrainingHudRoot = "TrainingHUD";

// The training HUD: a canvas "TrainingHUD" carrying the HudIO, with the
// shooting controls of shot.json (the power control with isTra set) and the
// tutorial card and the illustration of the three steps of a shot of
// training.json (their paths in training/TrainingScreen.hpp), the
// illustration animated by the tutorial's triggers. Wires the manager's HUD
// fields.
void BuildTrainingHud(sk::World& world, const sk::ScreenLibrary& screens, TrainingManager& manager);

}  // namespace scenes
