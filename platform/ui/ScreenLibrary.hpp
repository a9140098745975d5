#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/ui/ScreenDoc.hpp"
#include "platform/ui/ScreenNames.hpp"
#include "platform/ui/UiTheme.hpp"

namespace sk {

class GameObject;

// Every screen of the game, read once when the game starts so that a bad file
// stops it at once with one message rather than in the middle of a session.
class ScreenLibrary {
  public:
    // Reads <dir>/theme.json and every other <dir>/*.json as a screen, with
    // the game's sprite table. False with `error` naming the file and the
    // element on the first refusal.
    bool Load(const std::filesystem::path& dir, SpriteTable sprites, std::string& error);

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
    // The screen read from `file` ("hud.json"), or null.
    const ScreenDoc* Find(const std::string& file) const;

  private:
    UiTheme theme_;
    std::map<std::string, ScreenDoc, std::less<>> screens_;
};

}  // namespace sk
