#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SharedWork.hpp"
#include "platform/ui/ScreenDoc.hpp"
#include "platform/ui/ScreenNames.hpp"
#include "platform/ui/UiTheme.hpp"

namespace sk {

class GameObject;

// Every screen of the game, read when the game starts so that a bad file stops
// it at once with one message rather than in the middle of a session. A launch
// may read the first screen's files alone and the rest just after its first
// frame (StartReadingRest, TakeRest): most files are for later screens.
class ScreenLibrary {
  public:
    // Reads <dir>/theme.json and every other <dir>/*.json as a screen, with
    // the game's sprite table. False with `error` naming the file and the
    // element on the first refusal. With `first` (file names such as
    // "menu.json"), only those are read now and the others are left for later:
    // a refusal among them is reported by TakeRest or, when a screen is wanted
    // before, by Check and Build.
    bool Load(const std::filesystem::path& dir, SpriteTable sprites, std::string& error,
              const std::vector<std::string>& first = {});
    // Starts reading the files left for later on a background thread that takes only
    // processor time the frames leave.
    void StartReadingRest();
    // Takes in the files left for later once read, or at once when `wait` (those not read
    // yet are read here), and checks their declarations; false with `error` on a refusal.
    // True while they are not all read.
    bool TakeRest(std::string& error, bool wait = false);

    // Why the screen of `names` cannot be built (its file not loaded, a
    // declared path missing), or empty.
    std::string Check(const ScreenNames& names) const;
    // Check of every declaration of the program (ScreenNames::All()); empty when all hold.
    std::string CheckAll() const;

    // Builds the screen's elements as children of `parent`. A screen that
    // fails Check throws std::logic_error with the reason: the game checks
    // every declaration at start, so this is a programming error.
    void Build(const ScreenNames& names, GameObject& parent) const;

    const UiTheme& theme() const { return theme_; }
    // The screen read from `file` ("hud.json"), or null. A file left for later is read
    // first (or waited for, when it is being read).
    const ScreenDoc* Find(const std::string& file) const;

  private:
    using Screens = std::map<std::string, ScreenDoc, std::less<>>;
    struct Read {
        Screens screens;
        std::string error;  // the first refusal
    };
    static Read ReadFiles(const std::vector<std::filesystem::path>& files, const UiTheme& theme);
    bool Pending(const std::string& file) const;
    // Merges the files left for later into screens_, reading here those not read yet.
    void TakeRestNow() const;

    struct Later {
        std::vector<std::filesystem::path> files;
        std::vector<Read> reads;  // one a file, filled by the jobs
        SharedWork work;          // a job a file
    };

    UiTheme theme_;
    // Mutable: a lookup of a file left for later takes the rest in. One thread at a time
    // uses the library; the reading thread fills only `reads` and reads the theme, so the
    // library must not move while it reads.
    mutable Screens screens_;
    mutable std::unique_ptr<Later> later_;  // null once taken in
    mutable std::string laterError_;
};

}  // namespace sk
