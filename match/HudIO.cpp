#include "match/HudIO.hpp"

#include "match/HudScreen.hpp"
#include "match/MatchAwake.hpp"
#include "match/MatchScript.hpp"
#include "mechanics/PowerButton.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/FlagSprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/MatchResult.hpp"
#include "state/TeamsScriptable.hpp"

namespace {
void Show(const sk::Ref<sk::GameObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}
}  // namespace

void HudIO::Start() {
    anim = GetComponent<sk::Animator>();
}

void HudIO::Update() {
    if (!startTimer) return;
    timer += sk::Time::deltaTime;
    if (shooterTimer) shooterTimer->text = std::to_string(sk::RoundHalfEven(kKickSeconds - timer));
    if (timer > kKickSeconds) {
        if (matchScript && matchScript->swipeTrail) matchScript->swipeTrail->SwitchTrail(false);
        if (matchScript) matchScript->ShootFinished(false, true);
        StartRoutine(TimeOutNotice());
        ShootedBall();
    }
}

void HudIO::ShooterTimer() {
    startTimer = true;
    timer = 0.f;
    Show(shooterTimerObj, true);
}

void HudIO::ShootedBall() {
    if (powerButton) powerButton->SetEnabled(false);
    Show(keeperCanvas, false);
    startTimer = false;
    timer = 0.f;
    Show(shooterTimerObj, false);
}

void HudIO::ActorNames(const std::string& team1Ac, const std::string& team2Ac) {
    if (team1Actor) team1Actor->text = team1Ac;
    if (team2Actor) team2Actor->text = team2Ac;
}

void HudIO::MatchAwakeTeams(TeamController& team1, TeamController& team2, const TeamsScriptable& t1,
                            const TeamsScriptable& t2) {
    if (team1Name) team1Name->text = t1.flagName;
    if (team2Name) team2Name->text = t2.flagName;
    if (team1Image) team1Image->sprite = sk::FlagSprite(t1.flagImage);
    if (team2Image) team2Image->sprite = sk::FlagSprite(t2.flagImage);
    Show(matchAwake, true);
    if (matchAwakeScript) matchAwakeScript->SetSelections(team1, team2, t1, t2);
}

void HudIO::AwakeMatch() {
    Show(matchAwake, false);
    if (matchScript) matchScript->AwakeMatch();
}

void HudIO::Fade(bool karart, float seconds) {
    StartRoutine(FadeAfter(karart, seconds));
}

sk::Routine HudIO::FadeAfter(bool karart, float seconds) {
    co_await sk::Seconds(seconds);
    if (anim) anim->SetBool(hud_ui::kFadeBool, karart);
}

void HudIO::ShowMatchResult(bool whichTeamWin) {
    GameManager* gm = GameManager::manager.get();
    if (gm) gm->playedGames += 1;
    if (matchEndT) matchEndT->text = whichTeamWin ? "You Win" : "You Lose";
    if (gm) gm->matchResult = whichTeamWin ? MatchResult::kWon : MatchResult::kLost;
    if (matchScript) matchScript->MatchFinished(whichTeamWin);
    Show(uiObj, false);
}

void HudIO::ShootMode() {
    Show(scores, true);
    Show(shooterCanvas, true);
    Show(keeperCanvas, false);
    if (powerButton) powerButton->SetEnabled(true);
}

void HudIO::KeeperMode(GoalKeeperController*) {
    Show(shooterCanvas, false);
    Show(keeperCanvas, true);
    if (powerButton) powerButton->SetEnabled(false);
}

void HudIO::ShowTimeOut() {
    StartRoutine(TimeOutNotice());
}

sk::Routine HudIO::TimeOutNotice() {
    Show(timeOut, true);
    co_await sk::Seconds(kTimeOutNoticeSeconds);
    Show(timeOut, false);
}

void HudIO::TrainingNewShoot() {
    if (powerButton) powerButton->SetEnabled(true);
}

void HudIO::MatchEnd() {
    Show(matchEnd, true);
    if (GameManager* gm = GameManager::manager.get()) gm->Save();
}

void HudIO::TimeScaleVal(int value) {
    sk::Time::timeScale = static_cast<float>(value);
}

void HudIO::NextButton() {
    if (GameManager* gm = GameManager::manager.get()) gm->LoadLevel(Scene::CareerHub);
}

void HudIO::ExitGame() {
    sk::Time::timeScale = 1.f;
    if (GameManager* gm = GameManager::manager.get()) {
        gm->eliminated = true;
        gm->LoadLevel(Scene::MainMenu);
    }
}
