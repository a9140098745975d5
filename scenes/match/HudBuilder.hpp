#pragma once

namespace sk {
class ScreenLibrary;
class World;
}  // namespace sk
class HudIO;
class MatchScript;

namespace scenes {

// The match HUD: a screen canvas root named "HUD" carrying HudIO and the
// HUD's animator (bool "Fade"), with the panels, labels and controls of
// hud.json (their paths in match/HudScreen.hpp) and the behaviours HudIO,
// ScoreManager, MatchAwake, PowerButton, ShootHint, KeeperButs and HudFade
// wired to them. The KeeperButs on "Keeper" gets its cam, sideMesh, selMat
// and notSelMat from the scene assembler (the goal and the cameras). With a
// director, HudIO::matchScript, KeeperButs::matchScript and the director's
// hudIO and scoreManager are wired. Works inside or outside a scene build.
HudIO& BuildMatchHud(sk::World& world, const sk::ScreenLibrary& screens,
                     MatchScript* director = nullptr);

}  // namespace scenes
