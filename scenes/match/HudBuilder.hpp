#pragma once

namespace sk {
class GameObject;
class ScreenLibrary;
class World;
}  // namespace sk
class HudIO;
class MatchScript;
class PowerButton;

namespace scenes {

// The match HUD: a screen canvas root named "HUD" carrying HudIO and the
// HUD's animator (bool "Fade"), with the shooting controls of shot.json and
// the panels, labels and controls of hud.json (their paths in
// match/ShotScreen.hpp and match/HudScreen.hpp) and the behaviours HudIO,
// ScoreManager, MatchAwake, PowerButton, ShootHint, KeeperButs and HudFade
// wired to them. The KeeperButs on "Keeper" gets its cam, sideMesh, selMat
// and notSelMat from the scene assembler (the goal and the cameras). With a
// director, HudIO::matchScript, KeeperButs::matchScript and the director's
// hudIO and scoreManager are wired. Works inside or outside a scene build.
HudIO& BuildMatchHud(sk::World& world, const sk::ScreenLibrary& screens,
                     MatchScript* director = nullptr);

// Wires the shooting controls of shot.json, built under `root`: the
// PowerButton on the screen-wide catcher (its band colours the bar's bands',
// isTra for the training ground), the bar's slider and fill, the bands'
// heights from the power thresholds and the shooting hint; sets the HUD's
// shooterCanvas and powerButton.
PowerButton& WireShotControls(sk::GameObject& root, HudIO& hud, bool isTra);

}  // namespace scenes
