/*
 * Lists the object paths that the hub's code looks up, with one namespace for each screen file.
 * Each namespace opens with a screen object bound to its JSON file, and the full paths are passed
 * through that object's Declare, which hands back the string kept in the constant. Short names
 * such as "Bar" or "Level1" skip Declare, because they are relative and only mean something below
 * one of the full paths. Everything is an inline variable, so including the header in several
 * files still gives one copy of each name and one Declare call for it.
 */
#pragma once

#include <array>
#include <string>

#include "platform/ui/ScreenNames.hpp"

// The names the hub's builder looks up in the hub's screens.
namespace hub_screen {
// Must stay above the names of its namespace: they are initialised in the order written, and each
// one calls Declare on this object.
inline sk::ScreenNames screen{"hub.json"};
// Paths run from the top of the screen down, with a slash between parent and child, so moving or
// renaming an object in the layout means changing each string that passes through it.
inline const std::string kCash = screen.Declare("TopBar/Cash/Value");
inline const std::string kGem = screen.Declare("TopBar/Gem/Value");
inline const std::string kLevel = screen.Declare("TopBar/Level/Value");
inline const std::string kLevelBar = screen.Declare("TopBar/Level/Bar");
inline const std::string kFlag = screen.Declare("Team/Flag");
inline const std::string kFlagName = screen.Declare("Team/FlagName");
inline const std::string kTeamName = screen.Declare("Team/TeamName");
// The four bars in the order overall, experience, motivation, tiredness.
inline const std::string kStats[4] = {
    screen.Declare("Team/Stats/Overall"),
    screen.Declare("Team/Stats/Experience"),
    screen.Declare("Team/Stats/Motivation"),
    screen.Declare("Team/Stats/Tiredness"),
};
// Below each stat.
inline const std::string kStatBar = "Bar";
// Relative like the bar's name above: joined to the first stat it gives
// "Team/Stats/Overall/Value".
inline const std::string kStatValue = "Value";
inline const std::string kRoundName = screen.Declare("Round/RoundName");
inline const std::string kOpponentFlag = screen.Declare("Round/OpponentFlag");
inline const std::string kOpponentName = screen.Declare("Round/OpponentName");
inline const std::string kOpponentRating = screen.Declare("Round/OpponentRating/Value");
// The button that starts the round; hub_panels_screen has a kNextRound too, which is a whole
// panel, so keep the namespace in front when both are in reach.
inline const std::string kNextRound = screen.Declare("Round/NextRoundButton");
inline const std::string kTournament = screen.Declare("Round/TournamentButton");
// Massage and speech have the same three parts (button, effect, price), so a change to one group's
// layout usually has its twin below.
inline const std::string kMassage = screen.Declare("Care/Massage/Button");
inline const std::string kMassageEffect = screen.Declare("Care/Massage/Effect");
inline const std::string kMassagePrice = screen.Declare("Care/Massage/Price");
inline const std::string kSpeech = screen.Declare("Care/Speech/Button");
inline const std::string kSpeechEffect = screen.Declare("Care/Speech/Effect");
inline const std::string kSpeechPrice = screen.Declare("Care/Speech/Price");
inline const std::string kBalls = screen.Declare("Balls");
inline const std::string kBallCount = screen.Declare("Balls/Count");
// Each ball's text is a child of its timer, so the two paths share a prefix and must be changed
// together.
inline const std::string kBall1Timer = screen.Declare("Balls/Ball1/Timer");
inline const std::string kBall1Text = screen.Declare("Balls/Ball1/Timer/Text");
inline const std::string kBall2Timer = screen.Declare("Balls/Ball2/Timer");
inline const std::string kBall2Text = screen.Declare("Balls/Ball2/Timer/Text");
inline const std::string kBallAd = screen.Declare("Balls/BallAdButton");
inline const std::string kBallAdBadge = screen.Declare("Balls/BallAdButton/Badge");
inline const std::string kCashAd = screen.Declare("Balls/CashAdButton");
inline const std::string kMarket = screen.Declare("BottomBar/MarketButton");
inline const std::string kAchievements = screen.Declare("BottomBar/AchievementsButton");
inline const std::string kExit = screen.Declare("BottomBar/ExitButton");
}  // namespace hub_screen

namespace tours_back_screen {
// A separate object for a separate file: a name declared on the wrong screen object would be tied
// to a layout that does not contain it.
inline sk::ScreenNames screen{"tours_back.json"};
inline const std::string kBack = screen.Declare("Back");
}  // namespace tours_back_screen

namespace match_day_screen {
inline sk::ScreenNames screen{"match_day.json"};
// The parent of the other paths in this namespace. They spell the prefix out instead of being
// built from kPanel, so renaming the panel means editing them all.
inline const std::string kPanel = screen.Declare("MatchDay");
inline const std::string kRoundName = screen.Declare("MatchDay/Card/RoundName");
// Side1 and Side2 carry the same three children, flag, country and player, so code filling one
// side can be mirrored for the other.
inline const std::string kFlag1 = screen.Declare("MatchDay/Card/Side1/Flag");
inline const std::string kCountry1 = screen.Declare("MatchDay/Card/Side1/Country");
inline const std::string kPlayer1 = screen.Declare("MatchDay/Card/Side1/Player");
inline const std::string kFlag2 = screen.Declare("MatchDay/Card/Side2/Flag");
inline const std::string kCountry2 = screen.Declare("MatchDay/Card/Side2/Country");
inline const std::string kPlayer2 = screen.Declare("MatchDay/Card/Side2/Player");
inline const std::string kPlay = screen.Declare("MatchDay/Card/PlayButton");
inline const std::string kSkip = screen.Declare("MatchDay/Card/SkipButton");
}  // namespace match_day_screen

namespace after_match_screen {
inline sk::ScreenNames screen{"after_match.json"};
inline const std::string kPanel = screen.Declare("AfterMatch");
inline const std::string kResult = screen.Declare("AfterMatch/Card/Result");
// The amount on the reward card, not the balance in the top bar, which hub_screen also calls
// kCash.
inline const std::string kCash = screen.Declare("AfterMatch/Card/Rewards/Cash/Value");
inline const std::string kGem = screen.Declare("AfterMatch/Card/Rewards/Gem/Value");
inline const std::string kExp = screen.Declare("AfterMatch/Card/Rewards/Exp/Value");
inline const std::string kMotivation = screen.Declare("AfterMatch/Card/Condition/Motivation");
inline const std::string kTiredness = screen.Declare("AfterMatch/Card/Condition/Tiredness");
// Money x3, gems x2, experience x5.
inline const std::string kDoubles[3] = {
    screen.Declare("AfterMatch/Card/Double0"),
    screen.Declare("AfterMatch/Card/Double1"),
    screen.Declare("AfterMatch/Card/Double2"),
};
inline const std::string kContinue = screen.Declare("AfterMatch/Card/ContinueButton");
}  // namespace after_match_screen

namespace hub_panels_screen {
inline sk::ScreenNames screen{"hub_panels.json"};
// Unlike the screens with a single kPanel, this one holds several panels side by side at the top
// level, each with its own root name, so one can be addressed without touching the others.
inline const std::string kNextRound = screen.Declare("NextRound");
inline const std::string kNextRoundBanner = screen.Declare("NextRound/Banner");
inline const std::string kNextRoundText = screen.Declare("NextRound/Banner/Text");
inline const std::string kDialogue = screen.Declare("Dialogue");
inline const std::string kDialogueText = screen.Declare("Dialogue/Card/Text");
inline const std::string kDialogueOk = screen.Declare("Dialogue/Card/OkButton");
inline const std::string kWatchAds = screen.Declare("WatchAds");
inline const std::string kWatch = screen.Declare("WatchAds/Card/WatchButton");
inline const std::string kWatchClose = screen.Declare("WatchAds/Card/CloseButton");
inline const std::string kEliminated = screen.Declare("Eliminated");
inline const std::string kEliminatedMenu = screen.Declare("Eliminated/Card/MenuButton");
inline const std::string kChampion = screen.Declare("Champion");
inline const std::string kChampionMenu = screen.Declare("Champion/Card/MenuButton");
inline const std::string kSaving = screen.Declare("Saving");
inline const std::string kWait = screen.Declare("Wait");
inline const std::string kWaitBall = screen.Declare("Wait/Ball");
}  // namespace hub_panels_screen

namespace market_screen {
inline sk::ScreenNames screen{"market.json"};
inline const std::string kPanel = screen.Declare("Market");
inline const std::string kGems = screen.Declare("Market/Card/Gems/Value");
// The six upgrades in the market's order: speech strength, speech price, motivation loss,
// massage strength, massage price, tiredness gain.
inline const std::string kRows[6] = {
    screen.Declare("Market/Card/Rows/MotUp"),   screen.Declare("Market/Card/Rows/MotCost"),
    screen.Declare("Market/Card/Rows/MotDown"), screen.Declare("Market/Card/Rows/TirUp"),
    screen.Declare("Market/Card/Rows/TirCost"), screen.Declare("Market/Card/Rows/TirDown"),
};
// Below each row.
inline const std::string kRowValue = "Value";
// Joined to a row's path like the value above, for example "Market/Card/Rows/MotUp/Way1" for the
// first row.
inline const std::string kRowWay1 = "Way1";
inline const std::string kRowWay2 = "Way2";
// Index i holds level i + 1, so kRowLevels[0] is "Level1"; take one off a level number before
// indexing.
inline const std::string kRowLevels[3] = {"Level1", "Level2", "Level3"};
// Two steps below the row rather than one. Only levels 2 and 3 have a mark named here, so a loop
// over the three levels needs a separate case for the first.
inline const std::string kRowMark2 = "Level2/Mark";
inline const std::string kRowMark3 = "Level3/Mark";
inline const std::string kDescription = screen.Declare("Market/Card/Offer/Description");
inline const std::string kPrice = screen.Declare("Market/Card/Offer/Price");
inline const std::string kPriceText = screen.Declare("Market/Card/Offer/Price/Text");
inline const std::string kBuy = screen.Declare("Market/Card/Offer/BuyButton");
inline const std::string kClose = screen.Declare("Market/Card/Offer/CloseButton");
// Sits directly under the card, beside the offer and not inside it, so its path does not depend on
// the offer's.
inline const std::string kRefused = screen.Declare("Market/Card/Refused");
}  // namespace market_screen

namespace achievements_screen {
inline sk::ScreenNames screen{"achievement_panel.json"};
inline const std::string kPanel = screen.Declare("Achievements");
inline const std::string kCount = screen.Declare("Achievements/Card/Count");
inline const std::string kClose = screen.Declare("Achievements/Card/CloseButton");
// A count here, while market_screen::kRows is an array of paths. It sizes kRowPaths and bounds the
// loop that fills it, so changing it needs the same number of rows in the layout.
inline constexpr int kRows = 21;
// Row n, 1 to 21, with the children below.
inline std::string Row(int n) {
    // The number is not checked, so the caller keeps it within 1 to kRows; Row(7) gives
    // "Achievements/Card/Row7".
    return "Achievements/Card/Row" + std::to_string(n);
}
// Built by a lambda run once at start-up, so that the numbered rows go through Declare like the
// names written out by hand.
inline const std::array<std::string, kRows> kRowPaths = [] {
    std::array<std::string, kRows> paths;
    // Rows count from 1 and the array from 0: row 1 lands at index 0 and row 21 at index 20.
    for (int n = 1; n <= kRows; ++n) paths[static_cast<size_t>(n - 1)] = screen.Declare(Row(n));
    return paths;
}();
inline const std::string kRowMark = "Mark";
inline const std::string kRowTitle = "Title";
inline const std::string kRowDescription = "Description";
inline const std::string kRowState = "State";
// Lies outside the "Achievements" panel, so it is not one of that panel's children and has to be
// handled separately from it.
inline const std::string kNotice = screen.Declare("Unlocked");
inline const std::string kNoticeText = screen.Declare("Unlocked/Text");
}  // namespace achievements_screen
