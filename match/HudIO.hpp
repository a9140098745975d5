#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class Animator;
class Button;
class Image;
class Text;
}  // namespace sk
class GoalKeeperController;
class MatchAwake;
class MatchScript;
class PowerButton;
class TeamController;
class TeamsScriptable;

// The match's heads-up display: pre-match panel, current names, the ten-second
// kick timer with its time-out, shooting versus keeping controls, the fade,
// the result and the end panel. It turns a decided shoot-out into the result
// in the session state.
class HudIO : public sk::Behaviour {
  public:
    static constexpr float kKickSeconds = 10.f;
    static constexpr float kTimeOutNoticeSeconds = 0.8f;

    sk::Ref<MatchScript> matchScript;
    sk::Ref<PowerButton> powerButton;
    sk::Ref<MatchAwake> matchAwakeScript;
    sk::Ref<sk::GameObject> scores;
    sk::Ref<sk::GameObject> matchAwake;
    sk::Ref<sk::GameObject> matchEnd;
    sk::Ref<sk::GameObject> timeOut;
    sk::Ref<sk::GameObject> shooterCanvas;
    sk::Ref<sk::GameObject> keeperCanvas;
    sk::Ref<sk::GameObject> shooterTimerObj;
    sk::Ref<sk::GameObject> uiObj;
    sk::Ref<sk::Image> team1Image;
    sk::Ref<sk::Image> team2Image;
    sk::Ref<sk::Image> fadeImage;
    sk::Ref<sk::Button> matchAwakeButton;
    sk::Ref<sk::Button> nextBut;
    sk::Ref<sk::Text> team1Name;
    sk::Ref<sk::Text> team2Name;
    sk::Ref<sk::Text> team1Actor;
    sk::Ref<sk::Text> team2Actor;
    sk::Ref<sk::Text> shooterTimer;
    sk::Ref<sk::Text> matchEndT;
    float timer = 0.f;  // seconds since the kick timer started

    void Start() override;
    void Update() override;

    void ShooterTimer();
    void ShootedBall();
    void ActorNames(const std::string& team1Ac, const std::string& team2Ac);
    void MatchAwakeTeams(TeamController& team1, TeamController& team2, const TeamsScriptable& t1,
                         const TeamsScriptable& t2);
    void AwakeMatch();
    // Waits `seconds` of game time, then darkens (karart) or clears the screen.
    void Fade(bool karart, float seconds);
    void ShowMatchResult(bool whichTeamWin);
    void ShootMode();
    void KeeperMode(GoalKeeperController* gk);
    void ShowTimeOut();
    void TrainingNewShoot();
    void MatchEnd();
    void TimeScaleVal(int value);
    void NextButton();
    void ExitGame();

    bool timerRunning() const { return startTimer; }

  private:
    sk::Routine FadeAfter(bool karart, float seconds);
    sk::Routine TimeOutNotice();

    sk::Ref<sk::Animator> anim;
    bool startTimer = false;
};
