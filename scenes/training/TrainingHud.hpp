#pragma once

namespace sk {
class World;
}
class TrainingManager;

namespace scenes {

// The training HUD: a canvas "TrainingHUD" carrying the HudIO, the power
// control ("Shooter/PowerButton" with isTra set, its bar "Shooter/PowerSlider")
// and the shooting hint; the tutorial panel "Tutorial" (text, NEXT) and the
// illustration "HowToShoot" (the three steps of the shot, animated by the
// triggers "teach1".."teach3"). Wires the manager's HUD fields. Call inside a
// scene build.
void BuildTrainingHud(sk::World& world, TrainingManager& manager);

}  // namespace scenes
