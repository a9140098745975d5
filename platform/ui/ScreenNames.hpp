#pragma once

#include <string>
#include <vector>

namespace sk {

// The names a screen file must hold because code looks them up, declared once
// in the folder of the behaviours that use them:
//
//   namespace hud {
//   inline sk::ScreenNames screen{"hud.json"};
//   inline const std::string kPowerButton = screen.Declare("Shooter/PowerButton");
//   }
//
// Builders and behaviours write hud::kPowerButton instead of the string; the
// screen library refuses a screen that lacks a declared path. Every
// declaration registers itself, so one check covers all that the program
// declares. Declare in the order of the header: inline variables of one
// header are initialised in that order.
class ScreenNames {
  public:
    // `file`: the screen's file name in the UI asset folder, e.g. "hud.json".
    explicit ScreenNames(std::string file);
    ~ScreenNames();
    ScreenNames(const ScreenNames&) = delete;
    ScreenNames& operator=(const ScreenNames&) = delete;

    // Records `path` (element names below the screen root joined by '/') and returns it.
    std::string Declare(std::string path);

    const std::string& file() const { return file_; }
    const std::vector<std::string>& paths() const { return paths_; }

    // Every declaration made in this program, in the order they were made.
    static const std::vector<const ScreenNames*>& All();

  private:
    std::string file_;
    std::vector<std::string> paths_;
};

}  // namespace sk
