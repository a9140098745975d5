#pragma once

#include <string>

#include "platform/core/NameList.hpp"
#include "platform/core/Registered.hpp"

namespace sk {

// The names a screen file must hold because code looks them up, declared once
// in the folder of the behaviours that use them:
//
//   namespace hud_ui {
//   inline sk::ScreenNames screen{"hud.json"};
//   inline const std::string kPowerButton = screen.Declare("Shooter/PowerButton");
//   }
//
// Builders and behaviours write hud_ui::kPowerButton instead of the string; the
// screen library refuses a screen that lacks a declared path. Every
// declaration registers itself, so one check covers all that the program
// declares (All()). Declare in the order of the header: inline variables of one
// header are initialised in that order.
class ScreenNames : public NameList, public Registered<ScreenNames> {
  public:
    // `file`: the screen's file name in the UI asset folder, e.g. "hud.json".
    explicit ScreenNames(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

}  // namespace sk
