#pragma once

#include <array>
#include <cstddef>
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
    // Records under + "/" + path and returns `path`: for code that looks up below `under`.
    std::string Declare(const std::string& under, std::string path);
    // Declares pathOf(0) .. pathOf(N - 1) below `under` ("": the root) and returns them.
    template <size_t N, typename PathOf>
    std::array<std::string, N> DeclareEach(const std::string& under, PathOf pathOf) {
        std::array<std::string, N> paths;
        for (size_t i = 0; i < N; ++i)
            paths[i] = under.empty() ? Declare(pathOf(i)) : Declare(under, pathOf(i));
        return paths;
    }

    const std::string& file() const { return file_; }
    const std::vector<std::string>& paths() const { return paths_; }

    // Every declaration made in this program, in the order they were made.
    static const std::vector<const ScreenNames*>& All();

  private:
    std::string file_;
    std::vector<std::string> paths_;
};

}  // namespace sk
