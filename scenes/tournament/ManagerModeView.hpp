#pragma once

namespace sk {
class GameObject;
}
class ManagerModeCont;

namespace scenes {

class GameContent;

// Builds the manager-mode view (object "ManagerMode", hidden) under `parent`
// from its screen file: the controller on the view, a ManagerMode on each of
// "Match1" and "Match2", the attack buttons of each. The caller wires the
// finish control (finishedBut) to the settlement.
ManagerModeCont& BuildManagerModeView(sk::GameObject& parent, GameContent& content);

}  // namespace scenes
