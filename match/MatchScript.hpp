#pragma once

#include <cstdint>
#include <vector>

#include "mechanics/KickDirector.hpp"
#include "mechanics/KickSetup.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"

class AudioManager;
class BallScript;
class CameraController;
class GameManager;
class GoalKeeperController;
class GoalPostCont;
class HudIO;
class PowerButton;
class ScoreManager;
class ShooterController;
class Speeker;
class SwipeTrail;
class TeamController;
class TeamsList;
class TeamsScriptable;
class TribunManager;

// The match director: builds both squads, stages the line-up, runs the
// shoot-out kick by kick (team 1, the user's, first) until the score keeper
// declares a winner, then stages the end of the match. Driven forward by the
// state-exit callbacks of authored animation states.
class MatchScript : public KickDirector {
  public:
    // Authored.
    const sk::Prefab* ballPrefab = nullptr;
    const sk::Prefab* rateUsP = nullptr;
    sk::Ref<sk::GameObject> penaltySpot;
    sk::Ref<sk::GameObject> team1Cap;
    sk::Ref<sk::GameObject> team2Cap;
    TeamsList* teamsList = nullptr;
    sk::Ref<HudIO> hudIO;
    sk::Ref<ScoreManager> scoreManager;
    sk::Ref<Speeker> speeker;
    std::vector<sk::Ref<sk::GameObject>> team1Waits;
    std::vector<sk::Ref<sk::GameObject>> team2Waits;
    std::vector<sk::Ref<sk::GameObject>> afterActorsPos;

    // Found before the first frame.
    sk::Ref<SwipeTrail> swipeTrail;

    // Match state.
    bool whichTeamUse = true;  // true: team 1 kicks now
    bool matchFinished = false;
    std::int32_t shootNum = 0;  // pair number 0..9 of the current kick
    std::int32_t rndAudio = 0;
    std::vector<sk::Ref<sk::GameObject>> beforeShooters1;
    std::vector<sk::Ref<sk::GameObject>> beforeShooters2;
    std::vector<sk::Ref<sk::GameObject>> afterActors;
    sk::Ref<GoalKeeperController> goalKeeperController;  // the keeper facing this kick

    void Start() override;

    void AwakeMatch();
    void StartMatch();
    void PrepareShoot();
    void DestroyShooter();
    void MatchEnd();
    void ShootFinished(bool isGoal, bool isWait) override;
    void MatchFinished(bool whoWin);
    void GkSideSelect(int num) override;
    void GkFlyAnim() override;
    void BallShot() override;
    void FollowBall() override;
    void PlayEffect(int effect) override;
    void TalkMiss(int kind) override;
    void ChangeCameras(int value);
    void CreateBall();
    void TeamOrder();

    // Read by the bot and the tests.
    ShooterController* currentShooterController() const;
    BallScript* currentBall() const;
    std::int32_t team1Goals() const { return t1S; }
    std::int32_t team2Goals() const { return t2S; }
    std::int32_t kicksTaken() const { return totalShoot; }

  private:
    // Reports every missing required reference; true when all are there.
    bool Wired() const;
    void InitHud(const TeamsScriptable& record1, const TeamsScriptable& record2);
    void BeforeMatch();
    void CreateKeepers();
    void DestroyBeforeMatch();
    void CreateCurrentShoot();
    void WalkScene();
    void CanShoot(bool isActive);
    void TribunSound(int which);

    const sk::Prefab* team1Prefab = nullptr;
    const sk::Prefab* team2Prefab = nullptr;
    sk::Ref<sk::GameObject> keeperTeam1;
    sk::Ref<sk::GameObject> keeperTeam2;
    sk::Ref<sk::GameObject> currentShooter;
    sk::Ref<GameManager> gameManager;
    sk::Ref<PowerButton> powerButton;
    sk::Ref<CameraController> cameraController;
    sk::Ref<GoalPostCont> goalPostCont;
    sk::Ref<TribunManager> tribunManager;
    sk::Ref<AudioManager> audioManager;
    sk::Ref<ShooterController> shooterController;
    sk::Ref<BallScript> ballScript;
    sk::Ref<TeamController> team1;
    sk::Ref<TeamController> team2;
    KickSetup kickSetup;  // who kicks now and the marks, handed to each kick's figures and ball
    std::int32_t t1S = 0;
    std::int32_t t2S = 0;
    std::int32_t totalShoot = 0;
};
