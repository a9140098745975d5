/*
 * Ties the controls that the menu's code works with to the screen files that hold them. Each
 * namespace pairs one ScreenNames object, made with a file name, with the paths declared on it.
 * The builders in MenuScene.cpp pass that object to ScreenLibrary::Build and then look the paths
 * up below the object the screen was built into. Grid cells are the exception: their paths follow
 * a pattern and come from TeamCell. A path here and the object's name in the screen file have to
 * change together.
 */
#pragma once

#include <string>

#include "platform/ui/ScreenNames.hpp"

// The names the menu scene's builder looks up in its screens.
namespace scenes {

namespace menuscreen {
// Stands above its names because each initialiser below calls Declare on it. Inline variables
// defined in the same order in every including file are initialised in that order; the other
// namespaces rely on this too.
inline sk::ScreenNames screen{"menu.json"};
// The five controls from here to kSettings go into a StackedColumn, which rewrites the y of the
// shown ones every frame, so a height set for them in the screen file does not last.
inline const std::string kContinue = screen.Declare("Side/Continue");
inline const std::string kNewTournament = screen.Declare("Side/NewTournament");
inline const std::string kShop = screen.Declare("Side/Shop");
inline const std::string kTraining = screen.Declare("Side/Training");
inline const std::string kSettings = screen.Declare("Side/Settings");
inline const std::string kQuit = screen.Declare("Side/Quit");
inline const std::string kLevel = screen.Declare("Wallet/Level");
inline const std::string kGems = screen.Declare("Wallet/Gems");
inline const std::string kVideos = screen.Declare("Links/Videos");
inline const std::string kSocial = screen.Declare("Links/Social");
inline const std::string kWait = screen.Declare("Wait");
}  // namespace menuscreen

// The team grids of the team-choice and shop screens: cell r*6+c is team r*6+c.
constexpr int kGridColumns = 6;
// Expects a team index from 0 up. Integer division picks the row and the remainder the column:
// team 15 gives 15 / 6 = 2 and 15 % 6 = 3, so "Card/Grid/Row2/Col3". The result names the cell
// itself; callers look up "Button", "Locked" or "Owned" below it.
inline std::string TeamCell(int team) {
    return "Card/Grid/Row" + std::to_string(team / kGridColumns) + "/Col" +
           std::to_string(team % kGridColumns);
}

namespace teamscreen {
inline sk::ScreenNames screen{"teams.json"};
// Only the two corner cells are declared, 0 and 5 * 6 + 5 = 35; the builder reaches the cells
// through TeamCell.
inline const std::string kFirstCell = screen.Declare("Card/Grid/Row0/Col0/Button/Flag");
inline const std::string kLastCell = screen.Declare("Card/Grid/Row5/Col5/Locked/Need");
inline const std::string kFlag = screen.Declare("Card/Selected/Flag");
inline const std::string kName = screen.Declare("Card/Selected/Name");
// The player's name field, and the most letters it takes: as many as the hub's and the match
// day's labels hold.
constexpr int kPlayerNameLength = 14;
inline const std::string kPlayerName = screen.Declare("Card/Selected/PlayerName");
// The text inside the field. FillPlayerName sets both the field's value and this text, so the two
// agree when the panel opens.
inline const std::string kPlayerNameText = screen.Declare("Card/Selected/PlayerName/Text");
inline const std::string kStart = screen.Declare("Card/Selected/Start");
inline const std::string kBack = screen.Declare("Card/Selected/Back");
}  // namespace teamscreen

namespace shopscreen {
inline sk::ScreenNames screen{"shop.json"};
inline const std::string kFirstCell = screen.Declare("Card/Grid/Row0/Col0/Button/Need");
inline const std::string kFirstPrice = screen.Declare("Card/Grid/Row0/Col0/Button/Price");
inline const std::string kLastCell = screen.Declare("Card/Grid/Row5/Col5/Owned/Flag");
// Parent of the offer's flag, name, cost, level, gem count and buy control. kBack lies outside it,
// so the way out of the shop does not hang on the offer being shown.
inline const std::string kOffer = screen.Declare("Card/Offer");
inline const std::string kFlag = screen.Declare("Card/Offer/Flag");
inline const std::string kName = screen.Declare("Card/Offer/Name");
inline const std::string kCost = screen.Declare("Card/Offer/Cost");
inline const std::string kLevel = screen.Declare("Card/Offer/Level");
inline const std::string kGems = screen.Declare("Card/Offer/Gems");
inline const std::string kBuy = screen.Declare("Card/Offer/Buy");
inline const std::string kBack = screen.Declare("Card/Back");
}  // namespace shopscreen

namespace settingsscreen {
inline sk::ScreenNames screen{"settings.json"};
inline const std::string kMusicOn = screen.Declare("Card/Music/On");
// Each Lit image is a child of its button and is handed to LdSettings separately from it.
inline const std::string kMusicOnLit = screen.Declare("Card/Music/On/Lit");
inline const std::string kMusicOff = screen.Declare("Card/Music/Off");
inline const std::string kMusicOffLit = screen.Declare("Card/Music/Off/Lit");
inline const std::string kSoundsOn = screen.Declare("Card/Sounds/On");
inline const std::string kSoundsOnLit = screen.Declare("Card/Sounds/On/Lit");
inline const std::string kSoundsOff = screen.Declare("Card/Sounds/Off");
inline const std::string kSoundsOffLit = screen.Declare("Card/Sounds/Off/Lit");
inline const std::string kQualityLow = screen.Declare("Card/Graphics/Low");
inline const std::string kQualityLowLit = screen.Declare("Card/Graphics/Low/Lit");
inline const std::string kQualityMedium = screen.Declare("Card/Graphics/Medium");
inline const std::string kQualityMediumLit = screen.Declare("Card/Graphics/Medium/Lit");
inline const std::string kQualityHigh = screen.Declare("Card/Graphics/High");
inline const std::string kQualityHighLit = screen.Declare("Card/Graphics/High/Lit");
inline const std::string kClose = screen.Declare("Card/Close");
}  // namespace settingsscreen

namespace agescreen {
inline sk::ScreenNames screen{"agegate.json"};
// Easily confused with the next name: this is the text that shows the year, kYears the slider.
inline const std::string kYear = screen.Declare("Card/Year");
inline const std::string kYears = screen.Declare("Card/Years");
inline const std::string kOk = screen.Declare("Card/Ok");
inline const std::string kTraining = screen.Declare("Card/Training");
inline const std::string kPrivacy = screen.Declare("Card/Privacy");
}  // namespace agescreen

namespace ratescreen {
inline sk::ScreenNames screen{"rateus.json"};
// The order here carries no meaning; RateUsPrefab assigns the answer numbers itself, 0 for never,
// 1 for later and 2 for rate.
inline const std::string kRate = screen.Declare("Card/Rate");
inline const std::string kLater = screen.Declare("Card/Later");
inline const std::string kNever = screen.Declare("Card/Never");
}  // namespace ratescreen

}  // namespace scenes
