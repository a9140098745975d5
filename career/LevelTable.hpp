#pragma once

// The user's level from the experience total, with the range of the level's progress bar.
struct LevelRow {
    int level = 1;
    int sliderMin = 0;
    int sliderMax = 1000;
};

LevelRow LevelFor(int exp);
