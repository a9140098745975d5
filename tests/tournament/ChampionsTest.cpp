#include <gtest/gtest.h>

#include "platform/ui/Text.hpp"
#include "tools/SessionFixture.hpp"
#include "tournament/Champions.hpp"
#include "tournament/TeamTable.hpp"

namespace {

class ChampionsTest : public SessionFixture {
  protected:
    TeamTable teams;
    sk::GameObject* panel = nullptr;
    Champions* list = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        world->BeginBuild();
        panel = &world->Create("Champions");
        panel->SetActive(false);
        list = &panel->AddComponent<Champions>();
        list->teamsList = &teams.list;
        for (int i = 0; i < 4; ++i) {
            sk::GameObject& row = panel->AddChild("Row" + std::to_string(i));
            row.SetActive(false);
            list->rows.emplace_back(&row);
            list->teamName.emplace_back(&row.AddChild("Name").AddComponent<sk::Text>());
            list->champNum.emplace_back(&row.AddChild("Count").AddComponent<sk::Text>());
        }
        world->EndBuild();
    }
};

TEST_F(ChampionsTest, OneLinePerTeamInTeamNumberOrder) {
    gm->champions[20] = 1;
    gm->champions[7] = 2;
    panel->SetActive(true);
    EXPECT_EQ(list->filledLines(), 2);
    EXPECT_TRUE(list->rows[0]->activeSelf());
    EXPECT_EQ(list->teamName[0]->text, "Team 7");
    EXPECT_EQ(list->champNum[0]->text, "2");
    EXPECT_EQ(list->teamName[1]->text, "Team 20");
    EXPECT_EQ(list->champNum[1]->text, "1");
    EXPECT_FALSE(list->rows[2]->activeSelf()) << "lines beyond the last keep their state";

    // Shown again after a new title: rebuilt from the first line.
    panel->SetActive(false);
    gm->champions[3] = 1;
    panel->SetActive(true);
    EXPECT_EQ(list->filledLines(), 3);
    EXPECT_EQ(list->teamName[0]->text, "Team 3");
    EXPECT_EQ(list->teamName[2]->text, "Team 20");
}

}  // namespace
