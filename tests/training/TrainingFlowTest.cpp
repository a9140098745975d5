/*
 * Drives the tutorial of the real training scene by calling its manager directly, then checks the
 * text, panels, shot controls, save file and active scene that result. Each test starts from the
 * scene opened by the fixture with one seed, at the first tutorial step. Most move forward with
 * NextBut, which runs one step at once, while frames are stepped where animation, destruction or a
 * scene change needs time. Two tests bypass that order, one passing a step straight to Tutorials
 * and one setting tutoNum before NewShoot.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "mechanics/PowerButton.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/training/TrainingHud.hpp"
#include "state/save/SaveFile.hpp"
#include "training/TrainingBall.hpp"
#include "training/TrainingManager.hpp"
#include "training/TrainingPlayer.hpp"
#include "training/TrainingSceneFixture.hpp"
#include "training/TrainingScreen.hpp"

namespace {

class TrainingFlow : public TrainingSceneTest {
  protected:
    void SetUp() override { OpenTraining(5); }

    bool PanelShown() const { return manager->tutoGroup.front()->activeSelf(); }
    bool HowToShown() const { return manager->howToShoot->activeSelf(); }
    // The two controls are compared with a non-fatal check, so a mismatch is reported and the
    // power control's value is still returned to the caller.
    bool ShotOpen() const {
        EXPECT_EQ(manager->swipeTrail->canShoot, manager->powerButton->canShoot)
            << "the aiming and power controls are switched together";
        return manager->powerButton->canShoot;
    }
    std::string Text() const { return manager->tutText->text; }
    // Reads the file on disk rather than the session, so it shows what was really saved. A failed
    // read gives an empty optional, which compares unequal to every amount: a "not saved" check
    // also holds when there is no readable save.
    std::optional<int> SavedCash() const {
        PlayerData record;
        if (SaveFile::Read(SaveFile::PathIn(data.Path()), record) != SaveReadResult::Ok)
            return std::nullopt;
        return record.cash;
    }
};

TEST_F(TrainingFlow, TheTutorialStepsOneByOneAsTheTableSays) {
    struct Row {
        int step;
        const char* text;
        bool howTo;
        bool panel;
        bool shotOpen;
        const char* illustration;  // the illustration's state once it has run a frame
    };
    const char* const start = "Let's teach you How to Shoot ";
    const char* const targets = "Hit the targets!";
    // The rows must stay in consecutive step order, because each one is reached by a single
    // NextBut from the row before. Once the illustration is hidden it keeps its last state, hence
    // "Teach3" from step -1 on.
    const Row rows[] = {
        {-5, start, false, true, false, "Idle"},
        {-4, "Mark 'where the ball will go' and,", true, true, false, "Teach1"},
        {-3, "Tap and Hold the screen", true, true, false, "Teach2"},
        {-2, "Careful with the slider. Red = To much power , Green = Optimum", true, true, false,
         "Teach3"},
        {-1, "That's it. Easy", false, true, false, "Teach3"},
        {0,
         "Penalty is simple, the hard thing is to do it simply, you just have to be calm to do it",
         false, true, false, "Teach3"},
        {1, targets, false, true, false, "Teach3"},
        {2, targets, false, false, true, "Teach3"},  // the text stays; the panel goes
        {3, "Well done", false, true, false, "Teach3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        // The scene opens already on the first step, so that row is checked without advancing.
        if (row.step != TrainingManager::kFirstStep) manager->NextBut();
        // The illustration runs while shown: let it take its trigger.
        if (row.howTo) Frames(1);
        EXPECT_EQ(manager->tutoNum, row.step);
        EXPECT_EQ(Text(), row.text);
        EXPECT_EQ(HowToShown(), row.howTo);
        EXPECT_EQ(PanelShown(), row.panel);
        EXPECT_EQ(ShotOpen(), row.shotOpen);
        EXPECT_EQ(manager->tutoAnim->GetCurrentStateName(), row.illustration);
        const bool done = row.step == TrainingManager::kDoneStep;
        EXPECT_EQ(manager->swipeTrail->enabled(), !done);
        EXPECT_EQ(manager->trainingPlayer->shootsDone, done);
    }
    EXPECT_EQ(world->activeScene(), SceneIndex(Scene::Training));
}

TEST_F(TrainingFlow, AStepOutsideTheTableChangesNothing) {
    for (int step : {-7, -6, 5, 9, 22}) {
        SCOPED_TRACE(step);
        manager->NextBut();  // somewhere inside the table first: step -4
        const std::string text = Text();
        const int cash = gm->cash;
        // Cash goes up by one on each pass, so the amount differs from what any earlier pass held.
        gm->cash = cash + 1;  // unsaved: a save would show it
        manager->Tutorials(step);
        // 70 frames of 1/60 s are about 1.17 s, past the one-second delay of a scene change.
        Frames(70);  // longer than a scene change takes
        EXPECT_EQ(Text(), text);
        EXPECT_TRUE(HowToShown());
        EXPECT_TRUE(PanelShown());
        EXPECT_FALSE(ShotOpen());
        EXPECT_TRUE(manager->swipeTrail->enabled());
        EXPECT_FALSE(manager->trainingPlayer->shootsDone);
        EXPECT_NE(SavedCash(), gm->cash);
        EXPECT_EQ(world->activeScene(), SceneIndex(Scene::Training));
        // Rewinds the counter so that the next pass's NextBut lands on step -4 again, where the
        // illustration and panel are shown.
        manager->tutoNum = TrainingManager::kFirstStep;
    }
}

TEST_F(TrainingFlow, NewShootPlacesABallAndOpensTheShotOnlyInItsRanges) {
    // The rows sit on both sides of each limit, such as 2 and 3, 7 and 8, 9 and 10, 21 and 22.
    // Ball and shot are independent: step 3 opens the shot with no ball, step 10 places a ball
    // with the shot closed.
    struct Row {
        int step;
        bool ball;
        bool shotOpen;
    };
    // No ball from 3 to 7 or above 21; the shot opens from 2 to 9.
    const Row rows[] = {{-5, true, false}, {1, true, false},  {2, true, true}, {3, false, true},
                        {7, false, true},  {8, true, true},   {9, true, true}, {10, true, false},
                        {21, true, false}, {22, false, false}};
    TrainingPlayer& player = *manager->trainingPlayer;
    const sk::Vector3 kickSpot = player.shooterCenter->transform().position();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        // The old ball is destroyed and the pointer cleared, so a ball found afterwards can only
        // come from this row's NewShoot. Rows that follow a step without a ball have nothing to
        // remove.
        if (manager->trainingBall) {
            sk::Destroy(manager->trainingBall->gameObject());
            manager->trainingBall.reset();
        }
        Frames(1);
        // Shot closed and kicker moved away first, so that the checks below see NewShoot's own
        // effect and not the previous row's.
        manager->CanShoot(false);
        player.transform().SetPosition({5.f, 0.f, 5.f});
        manager->tutoNum = row.step;
        manager->NewShoot();
        ASSERT_EQ(manager->trainingBall.get() != nullptr, row.ball);
        if (row.ball) {
            EXPECT_EQ(manager->trainingBall->transform().position(),
                      manager->penaltySpot->transform().position());
        }
        EXPECT_EQ(ShotOpen(), row.shotOpen);
        EXPECT_EQ(player.transform().position(), kickSpot) << "the kicker is put back at the ball";
    }
}

TEST_F(TrainingFlow, TheLastStepSavesBeforeTheSceneChanges) {
    for (int i = TrainingManager::kFirstStep; i < TrainingManager::kDoneStep; ++i)
        manager->NextBut();
    ASSERT_EQ(Text(), "Well done");
    gm->cash = 4321;
    // Confirms the amount is not on disk yet, otherwise the check after the last step would prove
    // nothing.
    ASSERT_NE(SavedCash(), 4321);
    manager->NextBut();
    EXPECT_EQ(manager->tutoNum, TrainingManager::kLeaveStep);
    // No frame has run since NextBut, so the save must have happened inside that call.
    EXPECT_EQ(SavedCash(), 4321) << "saved at once, while the training is still up";
    EXPECT_EQ(world->activeScene(), SceneIndex(Scene::Training));
    // The scene change follows a second later, to the main menu.
    Frames(70);
    EXPECT_EQ(world->activeScene(), SceneIndex(Scene::MainMenu));
}

// The menu control, or Esc, leaves the training for the main menu at any step: a player who
// cannot hit the targets is never held there.
TEST_F(TrainingFlow, TheMenuControlOrEscLeavesAtAnyStep) {
    struct Case {
        const char* what;
        int step;  // the tutorial's step when the player leaves
        bool esc;
    };
    for (const Case c : {Case{"the first text, by the control", TrainingManager::kFirstStep, false},
                         Case{"the first text, by Esc", TrainingManager::kFirstStep, true},
                         Case{"the targets, by the control", TrainingManager::kShootingStep, false},
                         Case{"the targets, by Esc", TrainingManager::kShootingStep, true}}) {
        SCOPED_TRACE(c.what);
        // Every case after the first begins in the main menu, where the one before ended. The
        // reload builds a new manager, so the fixture's pointer has to be looked up again, after
        // the two frames the scene needs to be built and started.
        if (world->activeScene() != SceneIndex(Scene::Training)) {
            world->LoadScene(SceneIndex(Scene::Training));
            Frames(2);
            manager = sk::FindObjectOfType<TrainingManager>();
            ASSERT_NE(manager, nullptr);
        }
        while (manager->tutoNum < c.step) manager->NextBut();
        Frames(2);
        if (c.esc) {
            world->GetSystem<sk::InputSystem>().PressKey(sk::KeyCode::Escape);
        } else {
            sk::UiDriver driver(*world);
            ASSERT_TRUE(driver.Click(std::string(scenes::kTrainingHudRoot) + "/" +
                                     training_ui::kMenuButton));
        }
        Frames(70);  // the scene change follows a second after the request
        EXPECT_EQ(world->activeScene(), SceneIndex(Scene::MainMenu));
    }
}

}  // namespace
