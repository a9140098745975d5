/*
 * Drives a training visit frame by frame as a small state machine. LateUpdate finds the manager,
 * lets Watch compare the shown target with the last frame's, and then acts on the step: Idle
 * presses NEXT if a tutorial panel is up or else starts a shot, Clicking waits for a click to
 * land, Aiming keeps the finger down until the shot ends. PressNext and Shoot set the step that
 * later frames continue. A different manager starts everything afresh, and NEXT on the last panel
 * stops the bot until then.
 */
#include "scenes/training/TrainingBot.hpp"

#include "mechanics/PowerButton.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Device.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/training/TrainingHud.hpp"
#include "state/Scene.hpp"
#include "training/TrainingBall.hpp"
#include "training/TrainingLobut.hpp"
#include "training/TrainingManager.hpp"
#include "training/TrainingScreen.hpp"

namespace {

// How far from a target's centre the finger comes down (m, each way).
constexpr float kAimSpread = 0.12f;
// Shown bar values at which the finger lifts: the shot fires one gain
// above, about the power at which a ball flies straight at the mark.
constexpr float kReleaseLow = 6.55f, kReleaseHigh = 6.8f;
// Compared after stepFrames_ is raised: the two frames after a click are spent waiting, and the
// third acts again.
constexpr int kClickFrames = 2;  // a UiDriver click lands over two frames

}  // namespace

// Reseeding makes each visit repeat the same draws for the same `seed`; a changed seed takes
// effect here. readStep_ starts one below the first step so that the first panel counts as new and
// starts its reading time.
void TrainingBot::Reset() {
    rng_.seed(seed);
    step_ = Step::Idle;
    stepFrames_ = 0;
    reading_ = 0.f;
    readStep_ = TrainingManager::kFirstStep - 1;
    shots_ = hits_ = 0;
    shownTarget_ = -1;
    left_ = done_ = false;
}

void TrainingBot::Say(const std::string& line) const {
    if (print) print(line);
}

void TrainingBot::LateUpdate() {
    sk::World& world = *gameObject().world();
    // Must come before the manager test below, which returns when the scene has none. done_ keeps
    // the quit request from being repeated.
    if (left_ && !done_ && !world.sceneLoadPending() &&
        world.activeScene() == SceneIndex(Scene::MainMenu)) {
        done_ = true;
        if (quitWhenDone) sk::Device::Quit();
    }
    TrainingManager* manager = sk::FindObjectOfType<TrainingManager>();
    if (!manager) return;
    // Also true on the first visit. Only a different manager clears left_, so the bot stays idle
    // while the old scene is going away.
    if (manager_.get() != manager) {
        manager_ = manager;
        Reset();
    }
    if (left_) return;
    // Runs before any action and in every step, so a hit is reported under the number of the shot
    // that made it, before another is counted.
    Watch();
    ++stepFrames_;
    switch (step_) {
        case Step::Clicking:
            if (stepFrames_ >= kClickFrames) step_ = Step::Idle;
            return;
        case Step::Aiming:
            Shoot(*manager);
            return;
        case Step::Idle:
            break;
    }
    // An empty group or an unset first entry counts as no panel, which lets the bot shoot.
    const bool panelUp = !manager->tutoGroup.empty() && manager->tutoGroup.front() &&
                         manager->tutoGroup.front()->activeInHierarchy();
    if (panelUp)
        PressNext(*manager);
    else
        Shoot(*manager);
}

void TrainingBot::Watch() {
    const TrainingLobut* shown = sk::FindObjectOfType<TrainingLobut>();
    // -1 stands for no target. Going from -1 to 0 is no hit, 0 to 1 is a hit on 0, and the last
    // target giving way to -1 also ends the run.
    const int now = shown ? shown->lobutNum : -1;
    // A target hands over by hiding itself; the last one hides and moves the step on.
    if (shownTarget_ >= 0 && now != shownTarget_) {
        ++hits_;
        Say("training hit " + std::to_string(shownTarget_) + " shot " + std::to_string(shots_));
        if (now < 0) Say("training done shots " + std::to_string(shots_));
    }
    shownTarget_ = now;
}

void TrainingBot::PressNext(TrainingManager& manager) {
    if (manager.tutoNum != readStep_) {
        readStep_ = manager.tutoNum;
        reading_ = 0.f;
    }
    reading_ += sk::Time::deltaTime;
    if (reading_ < kReadSeconds) return;
    const std::string next = std::string(scenes::kTrainingHudRoot) + "/" + training_ui::kNextButton;
    // A failed click changes nothing, and reading_ stays past the limit, so the next frame tries
    // again.
    if (!sk::UiDriver(*gameObject().world()).Click(next)) return;
    step_ = Step::Clicking;
    stepFrames_ = 0;
    if (manager.tutoNum == TrainingManager::kDoneStep) left_ = true;
}

void TrainingBot::Shoot(TrainingManager& manager) {
    PowerButton* power = manager.powerButton.get();
    SwipeTrail* swipe = manager.swipeTrail.get();
    if (!power || !swipe || !swipe->shootCam) return;
    auto& input = gameObject().world()->GetSystem<sk::InputSystem>();

    if (step_ == Step::Idle) {
        const TrainingLobut* target = sk::FindObjectOfType<TrainingLobut>();
        const TrainingBall* ball = manager.trainingBall.get();
        // Starts only when target, ball and both controls are ready; otherwise the step stays Idle
        // and the test is repeated next frame.
        if (!target || !ball || ball->shooted || !power->isActiveAndEnabled() || !power->canShoot ||
            !swipe->canShoot || !swipe->isActiveAndEnabled() || swipe->lineDrawed)
            return;
        std::uniform_real_distribution<float> spread(-kAimSpread, kAimSpread);
        const sk::Vector3 centre = target->transform().position();
        // Braces evaluate from left to right, so x is drawn before y, then the release value
        // below. Another order would change what a seed plays. The depth is the goal line's, not
        // the target's.
        const sk::Vector3 aim{centre.x + spread(rng_), centre.y + spread(rng_),
                              scenes::GoalLayout::kGoalLineZ};
        shot_.Press(input, *swipe->shootCam, aim,
                    std::uniform_real_distribution<float>(kReleaseLow, kReleaseHigh)(rng_));
        step_ = Step::Aiming;
        stepFrames_ = 0;
        return;
    }
    const AimedShot::State state = shot_.Hold(input, *power);
    if (state == AimedShot::State::Holding) return;
    step_ = Step::Idle;  // released, or given up and aimed again on the next frame
    if (state != AimedShot::State::Released) return;
    // Reached only on a real release; an attempt that was given up is not counted.
    ++shots_;
    Say("training shot " + std::to_string(shots_) + " target " + std::to_string(shownTarget_));
}
