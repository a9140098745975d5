#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "platform/animation/AnimatorParams.hpp"
#include "platform/ui/ScreenNames.hpp"

// The match HUD's screen (assets/ui/hud.json, built under the "HUD" canvas
// root after the shooting controls of match/ShotScreen.hpp) and every path in
// it that code looks up, from the root unless said.
namespace hud_ui {

inline sk::ScreenNames screen{"hud.json"};

inline const std::string kKeeper = screen.Declare("Keeper");

inline const std::string kScores = screen.Declare("Scores");
inline const std::string kBugFlag1 = screen.Declare("Scores/Bug/Team1Flag");
inline const std::string kBugFlag2 = screen.Declare("Scores/Bug/Team2Flag");
inline const std::string kBugName1 = screen.Declare("Scores/Bug/Team1Name");
inline const std::string kBugName2 = screen.Declare("Scores/Bug/Team2Name");
inline const std::string kScore1 = screen.Declare("Scores/Bug/Board/Team1Score");
inline const std::string kScore2 = screen.Declare("Scores/Bug/Board/Team2Score");
// The ten kick markers: team 1's five, then team 2's, each in kicking order.
inline const std::array<std::string, 10> kKickMarkers = screen.DeclareEach<10>(
    "", [](size_t i) { return "Scores/Markers/Kick" + std::to_string(i + 1); });
inline const std::string kUiObj = screen.Declare("Scores/uiObj");
inline const std::string kActor1 = screen.Declare("Scores/uiObj/Team1Actor/Text");
inline const std::string kActor2 = screen.Declare("Scores/uiObj/Team2Actor/Text");
inline const std::string kTimer = screen.Declare("Scores/uiObj/Timer");
inline const std::string kTimerSeconds = screen.Declare("Scores/uiObj/Timer/Seconds");
// The game speeds the HUD offers and their controls, below uiObj ("TimeScale/2x").
inline constexpr std::array<int, 3> kTimeScales = {1, 2, 3};
inline const std::array<std::string, 3> kTimeScaleButtons = screen.DeclareEach<3>(
    kUiObj, [](size_t i) { return "TimeScale/" + std::to_string(kTimeScales[i]) + "x"; });

inline const std::string kTimeOut = screen.Declare("TimeOut");

inline const std::string kMatchAwake = screen.Declare("MatchAwake");
inline const std::string kHeaderFlag1 = screen.Declare("MatchAwake/Team1Header/Flag");
inline const std::string kHeaderFlag2 = screen.Declare("MatchAwake/Team2Header/Flag");
inline const std::string kHeaderName1 = screen.Declare("MatchAwake/Team1Header/Name");
inline const std::string kHeaderName2 = screen.Declare("MatchAwake/Team2Header/Name");
// Below MatchAwake: the two columns of line-up rows, read in child order.
inline const std::string kRows1 = screen.Declare(kMatchAwake, "Team1");
inline const std::string kRows2 = screen.Declare(kMatchAwake, "Team2");
// Declares `child` below each of the ten rows of the given columns; returns `child`.
inline std::string DeclareInRows(std::string child, std::initializer_list<const char*> columns) {
    for (const char* column : columns)
        for (int row = 1; row <= 10; ++row)
            screen.Declare(kMatchAwake + "/" + column + "/Row" + std::to_string(row) + "/" + child);
    return child;
}
// Below each row.
inline const std::string kRowSelection = DeclareInRows("Selection", {"Team1"});
inline const std::string kRowNum = DeclareInRows("Num", {"Team1", "Team2"});
inline const std::string kRowName = DeclareInRows("Name", {"Team1", "Team2"});
inline const std::string kRowOverall = DeclareInRows("Overall", {"Team1", "Team2"});
inline const std::string kStartButton = screen.Declare("MatchAwake/StartButton");

inline const std::string kMatchEnd = screen.Declare("MatchEnd");
inline const std::string kResult = screen.Declare("MatchEnd/Card/Result");
inline const std::string kNextButton = screen.Declare("MatchEnd/Card/NextButton");
inline const std::string kExitButton = screen.Declare("MatchEnd/Card/ExitButton");

inline const std::string kPause = screen.Declare("Pause");
inline const std::string kResumeButton = screen.Declare("Pause/Card/ResumeButton");
inline const std::string kLeaveButton = screen.Declare("Pause/Card/LeaveButton");
inline const std::string kHelp = screen.Declare("Help");

inline const std::string kFade = screen.Declare("Fade");
inline const std::string kSubtitle = screen.Declare("Subtitle");

// The HUD root's animator: the screen darkens while "Fade" is set.
inline sk::AnimatorParams animator{"HUD"};
inline const std::string kFadeBool = animator.Bool("Fade");

}  // namespace hud_ui
