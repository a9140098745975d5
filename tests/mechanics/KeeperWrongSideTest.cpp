// Green-band shots against the real keeper figure diving to the other side,
// with the kick's timing: the keeper is told to dive at the kicking clip's
// GkTimingAnim, the ball is struck at its AnimatorTimingForce.
#include <cstdio>

#include "BallFixture.hpp"
#include "mechanics/PowerButton.hpp"
#include "platform/core/Math.hpp"
#include "scenes/match/FigureBuilder.hpp"
#include "scenes/match/ShooterAnimator.hpp"
#include "scenes/match/SquadPrefabs.hpp"

namespace {

using Layout = scenes::GoalLayout;

class WrongSideKeeper : public BallWorld {
  protected:
    sk::Prefab keeperPrefab;
    GoalKeeperController* gk = nullptr;

    void Author() override {
        sk::GameObject& centre = director->gameObject().AddChild("GKCenter");
        centre.transform().SetPosition({0.f, 0.f, Layout::kGoalLineZ - 0.1f});
        centre.transform().SetRotation(sk::Euler(0.f, 180.f, 0.f));
        sk::GameObject& away = director->gameObject().AddChild("GKWait");
        away.transform().SetPosition({Layout::kHalfWidth + 2.2f, 0.f, Layout::kGoalLineZ - 1.5f});
        kick.gkCenter = &centre;
        kick.gkWait = &away;
        scenes::FigureLook look;
        look.keeper = true;
        look.shirt = {0.1f, 0.7f, 0.2f, 1.f};
        keeperPrefab = scenes::MakeKeeperPrefab({"Keeper", 1, 80}, look);
        gk = world->Instantiate(keeperPrefab).GetComponent<GoalKeeperController>();
        gk->SetUpKick(kick);
        director->keeper = gk;
    }

    // One user's kick with the keeper at the line diving away from the aim.
    Flight Shot(float power, float x, float y) {
        BallScript& b = NewBall();
        b.gk = gk;
        gk->FindBall();
        gk->GoCenterPosition();
        gk->currentSide =
            x > 0.f ? GoalKeeperController::kSideNegative : GoalKeeperController::kSidePositive;
        Frames(30);  // settled in the ready stance
        b.Shoot(power, x, y);
        constexpr float kDt = BallWorld::kDt;
        Frames(sk::RoundHalfEven(scenes::ShooterKickTiming::kKeeperDive / kDt));
        gk->GkFlySave();
        Frames(sk::RoundHalfEven(
            (scenes::ShooterKickTiming::kStrike - scenes::ShooterKickTiming::kKeeperDive) / kDt));
        b.AddForce();
        return Follow(b);
    }
};

// A keeper who goes the wrong way stops next to nothing: the shots go in as
// often as they do with the keeper stood aside (the centre of the goal is
// the only place his legs still reach).
TEST_F(WrongSideKeeper, GreenBandGoesInAsOftenAsPastAnEmptyLine) {
    int shots = 0, goals = 0, openGoals = 0;
    constexpr int kColumns = 7, kRows = 5;
    constexpr float kMargin = 0.3f;
    for (float shown : {4.5f, 5.5f, 6.5f, 7.5f})
        for (int i = 0; i < kColumns; ++i)
            for (int j = 0; j < kRows; ++j) {
                const float x = -(Layout::kHalfWidth - kMargin) +
                                i * 2.f * (Layout::kHalfWidth - kMargin) / (kColumns - 1);
                const float y = kMargin + j * (Layout::kHeight - 2.f * kMargin) / (kRows - 1);
                const float power = shown + PowerButton::kGainPerFrame;
                ++shots;
                goals += Shot(power, x, y).isGoal;
                // The same shot with the keeper stood aside.
                gk->GoWaitPosition();
                BallScript& open = NewBall();
                open.gk = keeper;
                openGoals += Kick(open, power, x, y).isGoal;
            }
    std::printf("[ measured ] keeper on the wrong side: %d/%d in (%.1f %%), empty line %d/%d\n",
                goals, shots, 100.0 * goals / shots, openGoals, shots);
    EXPECT_GE(goals, openGoals * 9 / 10);
    EXPECT_GE(goals, shots * 3 / 4);
}

}  // namespace
