#pragma once

namespace sk {
class Button;
class GameObject;
}  // namespace sk
class Champions;

namespace scenes {

class GameContent;

struct ChampionsPanel {
    Champions* list = nullptr;    // on the panel's object "Champions", hidden
    sk::Button* close = nullptr;  // the caller decides what closing does
};

// Builds the champions panel (the list of the player's titles by team) under
// `parent` from its screen file; the main menu and the hub each build one.
ChampionsPanel BuildChampionsPanel(sk::GameObject& parent, GameContent& content);

}  // namespace scenes
