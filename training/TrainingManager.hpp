#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"

namespace sk {
class Animator;
class Text;
}  // namespace sk
class GoalPostCont;
class HudIO;
class PowerButton;
class SwipeTrail;
class TrainingBall;
class TrainingPlayer;

// The training ground's flow: the tutorial's text steps, then a ball on the
// spot and the shot opened again after each ball ends, until the last target
// is hit; the step after that saves and goes back to the main menu.
class TrainingManager : public sk::Behaviour {
  public:
    // Steps of the tutorial (tutoNum). The panel's next control walks them
    // from kFirstStep; the last target moves from kShootingStep to kDoneStep.
    static constexpr int kFirstStep = -5;
    static constexpr int kShootingStep = 2;
    static constexpr int kDoneStep = 3;
    static constexpr int kLeaveStep = 4;
    // NewShoot places no ball in these steps (both ends included) and opens
    // the shot only in the last range.
    static constexpr int kNoBallFrom = 3, kNoBallTo = 7;
    static constexpr int kNoBallAbove = 21;
    static constexpr int kShootFrom = 2, kShootTo = 9;

    // The text of a step, or null where the step leaves it as it is (and
    // for a number the tutorial does not have).
    static const char* StepText(int step);

    // Authored.
    int tutoNum = kFirstStep;  // the starting value NewShoot sees once, before step -5
    const sk::Prefab* ballPrefab = nullptr;
    sk::Ref<sk::GameObject> penaltySpot;
    sk::Ref<sk::GameObject> shooter1;
    sk::Ref<PowerButton> powerButton;
    sk::Ref<HudIO> hudIO;
    sk::Ref<sk::Text> tutText;
    std::vector<sk::Ref<sk::GameObject>> tutoGroup;  // hidden while the user shoots
    sk::Ref<sk::GameObject> howToShoot;              // the illustration of the aiming steps
    sk::Ref<sk::Animator> tutoAnim;                  // its triggers "teach1".."teach3"

    // Found.
    sk::Ref<TrainingPlayer> trainingPlayer;  // shooter1's
    sk::Ref<TrainingBall> trainingBall;      // the ball on the spot or in flight, or none
    sk::Ref<SwipeTrail> swipeTrail;          // on this object
    sk::Ref<GoalPostCont> goalPostCont;

    void Awake() override;
    void Start() override;

    void NextBut();
    void CanShoot(bool isActive);
    void NewShoot();
    void Tutorials(int num);
    void CreateBall();
};
