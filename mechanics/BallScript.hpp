#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Routine.hpp"

namespace sk {
class CapsuleCollider;
class Rigidbody;
}  // namespace sk
class GoalKeeperController;
class GoalLineTech;
class KickDirector;
class SwipeTrail;
struct KickSetup;

// The match ball: turns a shot (power, aim x, aim height) into a kick, tells
// the keeper the zone it is going to, watches the flight through trigger
// volumes and contacts, and reports the outcome to the director once,
// 0.8 s after it is settled. Goal or not is never computed: the physics
// flies the ball and the goal-line volume says whether it went in.
class BallScript : public sk::Behaviour {
  public:
    static constexpr float kDecideSeconds = 1.8f;  // s after the kick: no goal yet means none
    static constexpr float kReportDelay = 0.8f;    // s from the decision to the report
    static constexpr float kCommentDelay = 0.3f;   // s from a contact to its commentary line
    static constexpr float kLiftAbovePower = 8.f;  // user shots above it are lifted by power - 7
    static constexpr float kCutSpeedBelowPower = 8.f;
    static constexpr float kLowAimBelow = 1.f;  // user aim heights below it get +0.5 m
    static constexpr float kLowAimLift = 0.5f;
    static constexpr float kZoneHighAbove = 1.3f;    // m, zone rows: high above, low at or below
    static constexpr float kKeeperPushBack = -1.2f;  // N·s along z after a keeper contact

    // Effects of the sound player and commentary lines (TalkMiss).
    static constexpr int kFrameSound = 16;
    static constexpr int kKickSound = 18;
    static constexpr int kTalkSaved = 0;
    static constexpr int kTalkOffTarget = 1;
    static constexpr int kTalkFrame = 2;

    sk::Ref<sk::CapsuleCollider> capsule;
    sk::Ref<BallScript> ballScript;
    sk::Ref<sk::Rigidbody> ballRigid;
    sk::Ref<KickDirector> matchScript;  // whoever runs the kicks: gets the report and reactions
    sk::Ref<SwipeTrail> swipeTrail;
    sk::Ref<GoalLineTech> goalLineTech;
    sk::Ref<GoalKeeperController> gk;

    float currentPower = 0.f;
    float currentDir = 0.f;        // aim x, m (sign gives the side)
    float currentHeight = 0.f;     // aim height after adjustment, m
    float shootResultTimer = 0.f;  // s since the kick
    bool shooted = false;
    bool goalResultSended = false;
    bool isntAut = false;  // a keeper or frame contact happened: no off-target line
    bool isGoal = false;
    int goingSide = 0;
    // Handed over with the kick; with nothing handed over the ball flies the shot it is given.
    bool userKicks = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(sk::Collider& other) override;
    void OnCollisionEnter(const sk::Collision& collision) override;

    void SetUpKick(const KickSetup& kick);
    void Shoot(float power, float xDir, float yDir);
    void AddForce();
    void WillBallGo();
    void FindGk(GoalKeeperController* gks);
    void TrigPlay(int num);
    sk::Routine IsItGoal(int num);
    sk::Routine LateResult();
    void DestroyThisBall();

    // The zone table, strict comparisons as the keeper expects them: 0 centre
    // (or aimed at or beyond 4 m), 1-4 toward negative x, 7-10 toward positive
    // x, odd high, even low.
    static int ZoneOf(float aimX, float height);
    // A user shot's height: +0.5 below 1 m, then lifted by power - 7 above power 8.
    static float UserHeight(float power, float yDir);
    // The kick's impulse along the body's own axes and its spin (the training
    // ball strikes the same way).
    static void Kick(sk::Rigidbody& body, float power, float aimX, float height);

    // Set once the report to the director has gone out (read by tests and the bot).
    bool reported() const { return reported_; }

  private:
    bool reported_ = false;
};
