#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/RenderQuality.hpp"

namespace sk {

class Preferences;

// The session's quality level: where it comes from, and keeping the player's choice in the
// preferences file as "quality": "low" | "medium" | "high".
inline constexpr std::string_view kQualityKey = "quality";

// What the session starts with, by precedence: the command line's --quality; the high level
// for a screenshot (pictures that stay comparable from run to run); the preferences file's
// level; else the high level while a few frames are timed to choose one (`measure`).
struct QualityStart {
    RenderQuality::Level level = RenderQuality::Level::High;
    bool measure = false;
    // With `measure`: the chosen level may be written to the file. Not when the file holds a
    // value this version does not understand (a newer version's) or could not be read.
    bool keepChoice = false;
    std::string notice;  // one line for stderr when the file's value is not used; else empty
};
// `fileProblem`: what Preferences::Load said of the file, empty when it read well or is missing.
QualityStart ChooseStartQuality(std::optional<RenderQuality::Level> commandLine, bool screenshot,
                                const Preferences& file, std::string_view fileProblem = {});

// The level whose knobs are current, if they are one level's.
std::optional<RenderQuality::Level> CurrentQualityLevel();

// Draws with `level` from the next frame on and writes it to the preferences file in the data
// directory (its other values kept). False, with a notice to the player, when the file could
// not be written; the level is in force all the same.
bool ChooseQualityLevel(RenderQuality::Level level);

}  // namespace sk
