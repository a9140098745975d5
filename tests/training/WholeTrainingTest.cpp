#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/training/TrainingBot.hpp"
#include "state/save/SaveFile.hpp"
#include "training/TrainingSceneFixture.hpp"

namespace {

class WholeTraining : public TrainingSceneTest, public ::testing::WithParamInterface<int> {};

// The bot reads each step, presses NEXT, aims at each target in turn and lets
// go in the green, all through the real input, until the main menu is back.
TEST_P(WholeTraining, TheBotHitsEveryTargetAndIsBackAtTheMenu) {
    OpenTraining(static_cast<std::uint64_t>(GetParam()), true);
    std::vector<std::string> lines;
    bot->print = [&](const std::string& line) { lines.push_back(line); };
    // Nine steps read, three targets, a few balls: well under two minutes of game time.
    ASSERT_TRUE(RunUntil(
        [&] {
            return world->activeScene() == SceneIndex(Scene::MainMenu) &&
                   !world->sceneLoadPending();
        },
        60 * 120));
    EXPECT_TRUE(bot->left());
    EXPECT_EQ(bot->hits(), 3);
    // A green-band shot lands near the mark: each target within two shots.
    EXPECT_GE(bot->shots(), 3);
    EXPECT_LE(bot->shots(), 6);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "training done shots " + std::to_string(bot->shots()));
    // The targets fell in their order.
    std::vector<std::string> hits;
    for (const std::string& l : lines)
        if (l.rfind("training hit ", 0) == 0) hits.push_back(l.substr(0, 14));
    EXPECT_EQ(hits,
              (std::vector<std::string>{"training hit 0", "training hit 1", "training hit 2"}));
    PlayerData record;
    EXPECT_EQ(SaveFile::Read(SaveFile::PathIn(data.Path()), record), SaveReadResult::Ok);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeTraining, ::testing::Values(1, 2, 3, 4));

}  // namespace
