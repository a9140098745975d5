#pragma once

#include <algorithm>
#include <vector>

#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/KickDirector.hpp"
#include "mechanics/ShooterController.hpp"

// Stands in for the match director in the mechanics' tests: records what the kick's pieces
// tell it, and does the director's part for the keeper and shooter a test names (the side
// choice, the dive at the kick event and the reactions to the report).
class FakeDirector : public KickDirector {
  public:
    struct Report {
        bool isGoal, isWait;
    };
    std::vector<Report> reports;
    std::vector<int> misses;                 // TalkMiss kinds, in order
    std::vector<int> effects;                // PlayEffect numbers, in order
    int shotsTaken = 0;                      // BallShot calls
    int follows = 0;                         // FollowBall calls
    GoalKeeperController* keeper = nullptr;  // the keeper facing the kick
    ShooterController* shooter = nullptr;    // the kicker

    void ShootFinished(bool isGoal, bool isWait) override {
        reports.push_back({isGoal, isWait});
        if (shooter) shooter->ShootFinalization(isGoal);
        if (keeper) keeper->ShootFinalization(isGoal);
    }
    void GkFlyAnim() override {
        if (keeper) keeper->GkFlySave();
    }
    void GkSideSelect(int side) override {
        if (keeper) keeper->currentSide = side;
    }
    void BallShot() override { ++shotsTaken; }
    void FollowBall() override { ++follows; }
    void PlayEffect(int effect) override { effects.push_back(effect); }
    void TalkMiss(int kind) override { misses.push_back(kind); }

    int goals() const {
        return static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                              [](const Report& r) { return r.isGoal; }));
    }
    // The effect last played, -1 for none.
    int lastEffect() const { return effects.empty() ? -1 : effects.back(); }
};
