#include "platform/render/QualitySetting.hpp"

#include "platform/services/Notices.hpp"
#include "platform/services/Preferences.hpp"

namespace sk {

QualityStart ChooseStartQuality(std::optional<RenderQuality::Level> commandLine, bool screenshot,
                                const Preferences& file, std::string_view fileProblem) {
    QualityStart start;
    if (commandLine) {
        start.level = *commandLine;
        return start;
    }
    if (screenshot) return start;
    start.measure = true;
    if (!fileProblem.empty()) {
        start.notice = std::string(fileProblem) +
                       "; the quality level is chosen from this "
                       "machine's speed for this run";
        return start;
    }
    if (!file.Contains(kQualityKey)) {
        start.keepChoice = true;
        return start;
    }
    const std::optional<std::string> saved = file.Text(kQualityKey);
    if (const auto level = saved ? ParseQualityLevel(*saved) : std::nullopt) {
        start.level = *level;
        start.measure = false;
        return start;
    }
    start.notice = std::string(Preferences::kFileName) + ": quality " +
                   (saved ? "\"" + *saved + "\"" : std::string("(not a word)")) +
                   " is not low, medium or high; the level is chosen from this machine's "
                   "speed for this run";
    return start;
}

std::optional<RenderQuality::Level> CurrentQualityLevel() {
    using Level = RenderQuality::Level;
    for (const Level level : {Level::Low, Level::Medium, Level::High})
        if (RenderQuality::Current() == RenderQuality::For(level)) return level;
    return std::nullopt;
}

bool ChooseQualityLevel(RenderQuality::Level level) {
    RenderQuality::SetCurrent(RenderQuality::For(level));
    // A file that cannot be read is replaced: the player has just said what it should hold.
    Preferences preferences = Preferences::Load(Preferences::DefaultFile());
    preferences.SetText(kQualityKey, std::string(QualityLevelName(level)));
    if (preferences.Save(Preferences::DefaultFile())) return true;
    Notices::Tell("Could not keep the graphics setting",
                  "cannot write " + Preferences::DefaultFile().string());
    return false;
}

}  // namespace sk
