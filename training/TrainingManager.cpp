/*
 * Leads the player through the shooting tutorial and supplies the balls. A step number drives it:
 * Tutorials applies the text, animation and state changes of a step, and both the next button and
 * the last target advance it. Each finished ball calls NewShoot, which uses the same number to
 * decide whether to spawn another ball and whether shooting is allowed. Shooting is switched on
 * the swipe trail and the power button together.
 */
#include "training/TrainingManager.hpp"

#include "match/HudIO.hpp"
#include "mechanics/GoalPostCont.hpp"
#include "mechanics/PowerButton.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"
#include "training/TrainingAnimParams.hpp"
#include "training/TrainingBall.hpp"
#include "training/TrainingPlayer.hpp"

namespace {

// The tutorial's texts by step; steps 2 and 4 keep the one before.
struct StepLine {
    int step;
    const char* text;
};
constexpr StepLine kStepTexts[] = {
    {-5, "Let's teach you How to Shoot "},
    {-4, "Mark 'where the ball will go' and,"},
    {-3, "Tap and Hold the screen"},
    {-2, "Careful with the slider. Red = To much power , Green = Optimum"},
    {-1, "That's it. Easy"},
    {0,
     "Penalty is simple, the hard thing is to do it simply, you just have to be calm to do "
     "it"},
    {1, "Hit the targets!"},
    {3, "Well done"},
};

void ShowAll(const std::vector<sk::Ref<sk::GameObject>>& group, bool on) {
    for (const auto& o : group)
        if (o) o->SetActive(on);
}

}  // namespace

// Returns null for a step without a line, which Tutorials takes as leaving the shown text alone.
const char* TrainingManager::StepText(int step) {
    for (const StepLine& line : kStepTexts)
        if (line.step == step) return line.text;
    return nullptr;
}

void TrainingManager::Awake() {
    goalPostCont = sk::FindObjectOfType<GoalPostCont>();
    swipeTrail = GetComponent<SwipeTrail>();
    if (swipeTrail) swipeTrail->SwitchTrail(true);
}

// The first NewShoot runs before tutoNum gets kFirstStep, so it goes by the value the field
// already holds. The shooter is looked up first because the power button and NewShoot both use it.
void TrainingManager::Start() {
    if (shooter1) trainingPlayer = shooter1->GetComponent<TrainingPlayer>();
    if (powerButton) powerButton->FindShooterTra(trainingPlayer.get());
    CanShoot(false);
    NewShoot();
    tutoNum = kFirstStep;
    Tutorials(tutoNum);
}

void TrainingManager::NextBut() {
    tutoNum += 1;
    Tutorials(tutoNum);
}

void TrainingManager::CanShoot(bool isActive) {
    if (swipeTrail) swipeTrail->canShoot = isActive;
    if (powerButton) powerButton->canShoot = isActive;
}

void TrainingManager::Tutorials(int num) {
    if (const char* text = StepText(num); text && tutText) tutText->text = text;
    // Steps -4, -3 and -2 map to triggers 0, 1 and 2; the range check keeps the index within the
    // three.
    if (num >= -4 && num <= -2 && tutoAnim)
        tutoAnim->SetTrigger(how_to_anim::kTeach[static_cast<size_t>(num + 4)]);
    switch (num) {
        case -4:
            if (howToShoot) howToShoot->SetActive(true);
            break;
        case -1:
            if (howToShoot) howToShoot->SetActive(false);
            break;
        // The tutorial objects are hidden while the player shoots and come back at kDoneStep.
        case kShootingStep:
            ShowAll(tutoGroup, false);
            CanShoot(true);
            break;
        case kDoneStep:
            ShowAll(tutoGroup, true);
            // The trail is disabled as well as barred from shooting, and the player is told that
            // the shots are over.
            if (swipeTrail) swipeTrail->SetEnabled(false);
            if (trainingPlayer) trainingPlayer->shootsDone = true;
            CanShoot(false);
            break;
        case kLeaveStep:
            // Saved first: the scene change takes a second and the run may end before it.
            if (GameManager* gm = GameManager::manager.get()) {
                gm->Save();
                gm->LoadLevel(Scene::MainMenu);
            }
            break;
        default:
            break;
    }
}

void TrainingManager::NewShoot() {
    CreateBall();
    if (trainingPlayer) trainingPlayer->AnotherShoot();
    // Outside the shooting steps input is left as it was, so a ball that ends late does not switch
    // it back on.
    if (tutoNum >= kShootFrom && tutoNum <= kShootTo) CanShoot(true);
}

void TrainingManager::CreateBall() {
    // At most one ball is held at a time, so a repeated call changes nothing until the current
    // ball clears this reference.
    if (trainingBall) return;
    // Some steps have no ball: those above kNoBallAbove and those from kNoBallFrom to kNoBallTo,
    // both ends included.
    if (tutoNum > kNoBallAbove || (tutoNum >= kNoBallFrom && tutoNum <= kNoBallTo)) return;
    if (!ballPrefab || !penaltySpot) return;
    sk::GameObject& ball = sk::Instantiate(*ballPrefab, penaltySpot->transform().position(),
                                           sk::Quaternion{1.f, 0.f, 0.f, 0.f});
    trainingBall = ball.GetComponent<TrainingBall>();
    // Every ball brings its own capsule, so the goal post controller has to be given the new one
    // each time.
    if (goalPostCont)
        goalPostCont->FindBallCollider(ball.GetComponentInChildren<sk::CapsuleCollider>(true));
}
