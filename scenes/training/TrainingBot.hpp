#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "scenes/match/AimedShot.hpp"

class TrainingManager;

// Plays the training ground through the real input, as a newcomer would:
// reads each tutorial step a moment and presses NEXT, then holds a finger
// still on the shown target until the power bar is in the green and lifts
// it, ball after ball, and presses NEXT on "Well done". Put it on a lasting
// object; it acts only while a training manager is in the scene, and its
// choices come from its own seeded generator.
class TrainingBot : public sk::Behaviour {
  public:
    // Game seconds each tutorial step stays up before NEXT is pressed.
    static constexpr float kReadSeconds = 0.6f;

    std::uint64_t seed = 0;
    bool quitWhenDone = false;  // ask the main loop to end once back at the main menu
    // Receives "training shot <n> target <k>", "training hit <k> shot <n>"
    // and "training done shots <n>" lines.
    std::function<void(const std::string&)> print;

    void LateUpdate() override;

    int shots() const { return shots_; }
    int hits() const { return hits_; }
    // NEXT has been pressed on "Well done": the game is going back to the menu.
    bool left() const { return left_; }

  private:
    enum class Step { Idle, Clicking, Aiming };

    void Reset();
    void Watch();
    void PressNext(TrainingManager& manager);
    void Shoot(TrainingManager& manager);
    void Say(const std::string& line) const;

    std::mt19937_64 rng_;
    sk::Ref<TrainingManager> manager_;
    Step step_ = Step::Idle;
    int stepFrames_ = 0;
    float reading_ = 0.f;  // s the current tutorial step has been up
    int readStep_ = 0;     // the step being read
    AimedShot shot_;
    int shots_ = 0;
    int hits_ = 0;
    int shownTarget_ = -1;  // the lobutNum of the target shown last frame
    bool left_ = false;
    bool done_ = false;
};
