#pragma once

// The game's scenes by number, as the command line's --scene and the scene changes count them.
enum class Scene : int { MainMenu = 0, CareerHub = 1, PenaltyMatch = 2, Training = 3 };

// The number the world registers and loads a scene under.
constexpr int SceneIndex(Scene scene) {
    return static_cast<int>(scene);
}
