#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class Animator;
}
class BallScript;
class IKControl;
class KickDirector;
class TrainingBall;
struct KickSetup;

// The goalkeeper: takes the line, picks a side (at random for the computer,
// from the user's taps otherwise), dives when the shooter's kick says so and
// switches on the save volumes of its body only when the side matches the
// shot's zone. The save itself is the ball meeting the keeper's colliders.
class GoalKeeperController : public sk::Behaviour {
  public:
    // Keeper sides.
    static constexpr int kSideNegative = 0;  // dive toward negative aim x
    static constexpr int kSideCentre = 1;
    static constexpr int kSidePositive = 2;
    // Below this power a shot off the centre is slow: the hands keep their weights.
    static constexpr float kSlowPower = 4.f;
    // s between a centre save's contact and looking forward again.
    static constexpr float kCentreLookDelay = 0.6f;

    // Authored on the template.
    std::string actorName;
    int num = 0;
    int overall = 0;
    sk::Ref<sk::GameObject> midTrigs;
    sk::Ref<sk::GameObject> sideTrigs;

    int midNum = 0;
    int ballGoing = 0;
    sk::Ref<sk::Animator> anim;
    sk::Ref<KickDirector> matchScript;  // whoever runs the kicks: keeps the side choice
    sk::Ref<sk::GameObject> gkCenter;
    sk::Ref<sk::GameObject> gkWaitPosition;
    sk::Ref<IKControl> ikControl;
    sk::Ref<BallScript> ballScript;
    sk::Ref<TrainingBall> trainingBall;
    int currentSide = kSideCentre;
    bool slowBall = false;
    bool saved = false;
    // Handed over with the kick: the user's team kicks, so the computer keeper guesses its side.
    bool userKicks = false;

    void Awake() override;
    void OnCollisionEnter(const sk::Collision& collision) override;

    // Who kicks and the keeper's marks; before the keeper takes a place.
    void SetUpKick(const KickSetup& kick);
    void GoWaitPosition();
    void GoCenterPosition();
    void FindBall();
    void FindTraBall();
    void BallGoingTo(int num, float power);
    void GkFlySave();
    void GkFlyNum(int flynum);
    void SideJump();
    void ArmsWeight(int rightW, int leftW, int head);
    void LookForward();
    void ShootFinalization(bool isGoal);
    void BeforeAnim(int layerW);
    void ExitSkill();
};
