#include "match/MatchScript.hpp"

#include "career/AdMobAds.hpp"
#include "match/AudioManager.hpp"
#include "match/CameraController.hpp"
#include "match/DirectorMarks.hpp"
#include "match/HudIO.hpp"
#include "match/ScoreManager.hpp"
#include "match/ShotScreen.hpp"
#include "match/Speeker.hpp"
#include "match/TeamController.hpp"
#include "match/TribunManager.hpp"
#include "mechanics/BallScript.hpp"
#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/GoalPostCont.hpp"
#include "mechanics/PowerButton.hpp"
#include "mechanics/ShooterController.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/WiringFault.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsList.hpp"

namespace {

// Effect played when a kick is ready (the referee's whistle).
constexpr int kReadyWhistle = 17;

ShooterController* ShooterOn(const sk::Prefab* p) {
    return p ? p->Get<ShooterController>() : nullptr;
}

void PlaceAt(sk::GameObject& obj, const sk::Ref<sk::GameObject>& mark) {
    if (mark)
        obj.transform().SetPositionAndRotation(mark->transform().position(),
                                               mark->transform().rotation());
}

sk::GameObject& InstantiateAt(const sk::Prefab& p, const sk::Ref<sk::GameObject>& mark) {
    if (!mark) return sk::Instantiate(p);
    return sk::Instantiate(p, mark->transform().position(), mark->transform().rotation());
}

}  // namespace

void MatchScript::Start() {
    gameManager = sk::FindObjectOfType<GameManager>();
    cameraController = sk::FindObjectOfType<CameraController>();
    tribunManager = sk::FindObjectOfType<TribunManager>();
    audioManager = sk::FindObjectOfType<AudioManager>();
    swipeTrail = GetComponent<SwipeTrail>();
    kickSetup.shooterCenterR = gameObject().Find(director_marks::kShooterCenterR);
    kickSetup.shooterCenterL = gameObject().Find(director_marks::kShooterCenterL);
    kickSetup.shooterBorn = gameObject().Find(director_marks::kShooterBorn);
    kickSetup.gkCenter = gameObject().Find(director_marks::kGkCenter);
    kickSetup.gkWait = gameObject().Find(director_marks::kGkWait);
    goalPostCont = sk::FindObjectOfType<GoalPostCont>();
    if (!Wired()) return;
    swipeTrail->SwitchTrail(false);
    auto known = [](int team) { return team >= 0 && team < kTeamCount; };
    if (!known(gameManager->playingTeam1) || !known(gameManager->playingTeam2)) return;

    TeamsScriptable* record1 = teamsList->teams[gameManager->playingTeam1];
    TeamsScriptable* record2 = teamsList->teams[gameManager->playingTeam2];
    team1Prefab = record1->teamPrefab;
    team2Prefab = record2->teamPrefab;
    if (!sk::Require(*this, team1Prefab, "team1Prefab (the team record's teamPrefab)") ||
        !sk::Require(*this, team2Prefab, "team2Prefab (the team record's teamPrefab)"))
        return;
    team1 = sk::Instantiate(*team1Prefab).GetComponent<TeamController>();
    team2 = sk::Instantiate(*team2Prefab).GetComponent<TeamController>();

    if (tribunManager->stdNo == 0)
        tribunManager->ColorToFans(record1->teamNum, record1->fanColor1, record1->fanColor2,
                                   record2->teamNum, record2->fanColor1, record2->fanColor2);
    InitHud(*record1, *record2);
    BeforeMatch();
    shootNum = 0;
}

void MatchScript::InitHud(const TeamsScriptable& record1, const TeamsScriptable& record2) {
    hudIO->ShootedBall();
    if (sk::GameObject* b = hudIO->gameObject().Find(shot_ui::kPowerButton))
        powerButton = b->GetComponent<PowerButton>();
    sk::Require(*this, powerButton, "powerButton (the HUD's " + shot_ui::kPowerButton + ")");
    // The line-up panel applies the saved shooting order to team 1 here,
    // before the players are lined up.
    hudIO->MatchAwakeTeams(*team1, *team2, record1, record2);
}

bool MatchScript::Wired() const {
    // Every check runs, so one start names every missing reference.
    bool ok = true;
    ok &= sk::Require(*this, ballPrefab, "ballPrefab");
    ok &= sk::Require(*this, penaltySpot, "penaltySpot");
    ok &= sk::Require(*this, team1Cap, "team1Cap");
    ok &= sk::Require(*this, team2Cap, "team2Cap");
    ok &= sk::Require(*this, teamsList, "teamsList");
    ok &= sk::Require(*this, hudIO, "hudIO");
    ok &= sk::Require(*this, scoreManager, "scoreManager");
    ok &= sk::Require(*this, speeker, "speeker");
    ok &= sk::Require(*this, gameManager, "gameManager (the session state)");
    ok &= sk::Require(*this, cameraController, "cameraController (the scene's CameraController)");
    ok &= sk::Require(*this, tribunManager, "tribunManager (the scene's TribunManager)");
    ok &= sk::Require(*this, audioManager, "audioManager (the scene's AudioManager)");
    ok &= sk::Require(*this, goalPostCont, "goalPostCont (the goal's GoalPostCont)");
    ok &= sk::Require(*this, swipeTrail, "swipeTrail (a SwipeTrail beside it)");
    ok &= sk::Require(*this, kickSetup.shooterCenterR,
                      director_marks::kShooterCenterR + " (a child mark)");
    ok &= sk::Require(*this, kickSetup.shooterCenterL,
                      director_marks::kShooterCenterL + " (a child mark)");
    ok &=
        sk::Require(*this, kickSetup.shooterBorn, director_marks::kShooterBorn + " (a child mark)");
    ok &= sk::Require(*this, kickSetup.gkCenter, director_marks::kGkCenter + " (a child mark)");
    ok &= sk::Require(*this, kickSetup.gkWait, director_marks::kGkWait + " (a child mark)");
    return ok;
}

void MatchScript::CreateKeepers() {
    keeperTeam1 = &sk::Instantiate(*team1->keeper);
    keeperTeam2 = &sk::Instantiate(*team2->keeper);
}

void MatchScript::BeforeMatch() {
    if (!team1 || !team2) return;
    CreateKeepers();
    // One place per waiting mark plus the captain's, last.
    beforeShooters1.assign(team1Waits.size() + 1, {});
    beforeShooters2.assign(team2Waits.size() + 1, {});
    auto lineUp = [](TeamController& team, const sk::Ref<sk::GameObject>& capPoint,
                     const std::vector<sk::Ref<sk::GameObject>>& waits,
                     std::vector<sk::Ref<sk::GameObject>>& placed,
                     sk::Ref<sk::GameObject>& keeper) {
        for (const sk::Prefab* p : team.shooters) {
            if (!p || !ShooterOn(p) || !ShooterOn(p)->isCaptain) continue;
            sk::GameObject& captain = InstantiateAt(*p, capPoint);
            placed.back() = &captain;
            captain.GetComponent<ShooterController>()->BeforeAnim();
        }
        for (size_t i = 0; i < waits.size() && i < team.shooters.size(); ++i) {
            const sk::Prefab* p = team.shooters[i];
            if (!p) continue;
            if (ShooterOn(p) && ShooterOn(p)->isCaptain) {
                // The keeper takes the captain's place in the line.
                if (keeper) {
                    PlaceAt(*keeper, waits[i]);
                    keeper->GetComponent<GoalKeeperController>()->BeforeAnim(1);
                }
                continue;
            }
            sk::GameObject& s = InstantiateAt(*p, waits[i]);
            placed[i] = &s;
            s.GetComponent<ShooterController>()->BeforeAnim();
        }
    };
    lineUp(*team1, team1Cap, team1Waits, beforeShooters1, keeperTeam1);
    lineUp(*team2, team2Cap, team2Waits, beforeShooters2, keeperTeam2);
}

void MatchScript::AwakeMatch() {
    cameraController->EnterMatch();
    audioManager->PlayAnons();
}

void MatchScript::StartMatch() {
    cameraController->CloseStadiumCams();
    CreateCurrentShoot();
    DestroyBeforeMatch();
}

void MatchScript::DestroyBeforeMatch() {
    for (auto* list : {&beforeShooters1, &beforeShooters2})
        for (size_t i = 0; i <= team1Waits.size() && i < list->size(); ++i)
            if (sk::GameObject* o = (*list)[i].get()) sk::Destroy(*o);
    for (auto* k : {&keeperTeam1, &keeperTeam2})
        if (*k) (*k)->GetComponent<GoalKeeperController>()->BeforeAnim(0);
}

void MatchScript::CreateCurrentShoot() {
    if (matchFinished || !team1 || !team2) return;
    TribunSound(2);
    CreateBall();
    if (shootNum > 9) shootNum -= 10;

    TeamController& kicking = whichTeamUse ? *team1 : *team2;
    sk::GameObject* facing = (whichTeamUse ? keeperTeam2 : keeperTeam1).get();
    sk::GameObject* waiting = (whichTeamUse ? keeperTeam1 : keeperTeam2).get();
    kickSetup.userKicks = whichTeamUse;
    currentShooter = &sk::Instantiate(*kicking.shooters[shootNum]);
    shooterController = currentShooter->GetComponent<ShooterController>();
    shooterController->SetUpKick(kickSetup);
    goalKeeperController = facing ? facing->GetComponent<GoalKeeperController>() : nullptr;
    if (goalKeeperController) goalKeeperController->SetUpKick(kickSetup);
    if (waiting) {
        auto* waitingKeeper = waiting->GetComponent<GoalKeeperController>();
        waitingKeeper->SetUpKick(kickSetup);
        waitingKeeper->GoWaitPosition();
    }
    if (goalKeeperController) {
        // The left name always belongs to team 1's player.
        if (whichTeamUse)
            hudIO->ActorNames(shooterController->actorName, goalKeeperController->actorName);
        else
            hudIO->ActorNames(goalKeeperController->actorName, shooterController->actorName);
    }

    shooterController->BornPos();
    powerButton->shooterController = shooterController;
    shooterController->FindBall();
    ballScript->gk = goalKeeperController;
    ballScript->SetUpKick(kickSetup);
    if (goalKeeperController) goalKeeperController->FindBall();

    if (speeker->TalkPrepare(totalShoot, t1S, t2S))
        WalkScene();
    else
        PrepareShoot();
}

void MatchScript::WalkScene() {
    shooterController->WalkAnim();
    cameraController->ChangeCam(3);
}

void MatchScript::PrepareShoot() {
    if (!shooterController || !goalKeeperController) return;
    shooterController->PreAnim();
    shooterController->GoForUse();
    goalKeeperController->GoCenterPosition();
    cameraController->ChangeCam(0);
    cameraController->SelectFollowPlayer(currentShooter.get(), &goalKeeperController->gameObject(),
                                         !shooterController->isLeftFoot);
    hudIO->Fade(false, 0.f);
    audioManager->PlayThisSound(kReadyWhistle);
    CanShoot(true);
    hudIO->ShooterTimer();
    tribunManager->OpenObjects(true);
    if (whichTeamUse) {
        hudIO->ShootMode();
        swipeTrail->SwitchTrail(true);
    } else {
        hudIO->KeeperMode(goalKeeperController.get());
        swipeTrail->SwitchTrail(false);
    }
}

void MatchScript::CanShoot(bool isActive) {
    swipeTrail->canShoot = isActive;
    powerButton->canShoot = isActive;
}

void MatchScript::ShootFinished(bool isGoal, bool isWait) {
    // A deciding kick runs the whole end of the match inside this call.
    if (whichTeamUse) {
        scoreManager->GiveColourstoBalls(shootNum, isGoal, true);
        if (isGoal) t1S += 1;
    } else {
        scoreManager->GiveColourstoBalls(shootNum + 5, isGoal, false);
        shootNum += 1;
        if (isGoal) t2S += 1;
    }
    if (isWait) {
        TribunSound(2);
        cameraController->ChangeCam(2);
    } else {
        TribunSound(isGoal ? 0 : 1);
        ChangeCameras(sk::Random::Int(1, 2));
    }
    if (isGoal) speeker->TalkGoal();
    totalShoot += 1;
    if (shooterController) shooterController->ShootFinalization(isGoal);
    if (goalKeeperController) goalKeeperController->ShootFinalization(isGoal);
    tribunManager->OpenObjects(false);
}

void MatchScript::DestroyShooter() {
    if (currentShooter) sk::Destroy(*currentShooter);
    whichTeamUse = !whichTeamUse;
    CreateCurrentShoot();
}

void MatchScript::TribunSound(int which) {
    // Crowd sound ranges by kick: the later the pair, the bigger the crowd.
    struct Range {
        int lo, hi;
    };
    static constexpr Range kTable[3][3] = {
        {{3, 5}, {1, 2}, {0, 0}},        // goal
        {{9, 10}, {7, 8}, {6, 6}},       // miss
        {{14, 15}, {12, 13}, {11, 11}},  // before a kick, time-out
    };
    // After team 2's tenth kick shootNum reads 10 until the next kick wraps
    // it; it counts with the last column, like pair 9.
    const int column = shootNum <= 3 ? 0 : (shootNum <= 8 ? 1 : 2);
    const Range r = kTable[which][column];
    rndAudio = sk::Random::Int(r.lo, r.hi);
    audioManager->PlayThisSound(rndAudio);
}

void MatchScript::MatchFinished(bool whoWin) {
    // The rating prompt is optional content.
    if (!gameManager->isRated && rateUsP) sk::Instantiate(*rateUsP);
    gameManager->afterGame = true;
    speeker->MatchFinished();
    if (keeperTeam1) sk::Destroy(*keeperTeam1);
    if (keeperTeam2) sk::Destroy(*keeperTeam2);
    cameraController->EndMatch();
    matchFinished = true;
    TeamController* winners = (whoWin ? team1 : team2).get();
    afterActors.assign(afterActorsPos.size(), {});
    for (size_t i = 0; winners && i < afterActorsPos.size() && i < winners->shooters.size(); ++i) {
        sk::GameObject& actor = InstantiateAt(*winners->shooters[i], afterActorsPos[i]);
        afterActors[i] = &actor;
        auto* sc = actor.GetComponent<ShooterController>();
        sc->AfterAnim();
        sc->isShooted = true;
    }
    if (currentShooter) sk::Destroy(*currentShooter);
    // The decisive kick has been reported, so the card covers no shot in progress.
    if (AdMobAds::ads) AdMobAds::ads->ShowInterstitial();
}

void MatchScript::MatchEnd() {
    cameraController->StadiumCamera();
    hudIO->MatchEnd();
}

void MatchScript::GkSideSelect(int num) {
    if (goalKeeperController) goalKeeperController->currentSide = num;
}

void MatchScript::GkFlyAnim() {
    if (goalKeeperController) goalKeeperController->GkFlySave();
}

void MatchScript::BallShot() {
    hudIO->ShootedBall();
}

void MatchScript::FollowBall() {
    cameraController->ShootFollow();
}

void MatchScript::PlayEffect(int effect) {
    audioManager->PlayThisSound(effect);
}

void MatchScript::TalkMiss(int kind) {
    speeker->TalkMiss(kind);
}

void MatchScript::ChangeCameras(int value) {
    if (value >= 0 && value <= 3) cameraController->ChangeCam(value);
}

void MatchScript::CreateBall() {
    if (ballScript) ballScript->DestroyThisBall();
    const sk::Vector3 spot = penaltySpot->transform().position();
    sk::GameObject& ball = sk::Instantiate(*ballPrefab, spot, sk::Quaternion(1.f, 0.f, 0.f, 0.f));
    ballScript = ball.GetComponent<BallScript>();
    sk::Require(*this, ballScript, "ballPrefab's BallScript");
    goalPostCont->FindBallCollider(ballScript->capsule.get());
}

void MatchScript::TeamOrder() {
    whichTeamUse = !whichTeamUse;
}

ShooterController* MatchScript::currentShooterController() const {
    return shooterController.get();
}

BallScript* MatchScript::currentBall() const {
    return ballScript.get();
}
