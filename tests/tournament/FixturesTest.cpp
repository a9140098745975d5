#include <gtest/gtest.h>

#include <numeric>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tools/SessionFixture.hpp"
#include "tournament/FakeHub.hpp"
#include "tournament/Fixtures.hpp"
#include "tournament/Matches.hpp"
#include "tournament/TeamTable.hpp"

namespace {

class FixturesTest : public SessionFixture {
  protected:
    TeamTable teams;
    FakeHub* hub = nullptr;
    sk::GameObject* panel = nullptr;
    Fixtures* fixtures = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        groups.StartingGroupsSet();
        for (int m = 0; m < 4; ++m) groups.grp[5 - m][3] = GroupsScriptable::kPlayoffBracket[4 * m];
        for (int g = 0; g < 6; ++g)
            for (int k = 0; k < 4; ++k) teams.records[groups.grp[g][k]].groupNum = g;
        world->BeginBuild();
        sk::GameObject& root = world->Create("Hub");
        hub = &root.AddComponent<FakeHub>();
        root.AddComponent<Matches>().teamsList = &teams.list;
        panel = &root.AddChild("Fixtures");
        panel->SetActive(false);
        fixtures = &panel->AddComponent<Fixtures>();
        fixtures->gs = &groups;
        fixtures->roundName = &panel->AddChild("RoundName").AddComponent<sk::Text>();
        for (int i = 0; i < 24; ++i) {
            sk::GameObject& slot = panel->AddChild("Team" + std::to_string(i));
            fixtures->teamNames[i] = &slot.AddComponent<sk::Text>();
            fixtures->icons[i] = &slot.AddChild("Flag").AddComponent<sk::Image>();
        }
        panel->AddChild("Start").AddComponent<sk::Button>();
        world->EndBuild();
    }
    void Open(int round) {
        gm->currentRound = round;
        panel->SetActive(true);
    }
    void Close() { panel->SetActive(false); }
    void ClickStart() { fixtures->startBut()->onClick.Invoke(); }
    int Played(int team) const { return teams.records[team].groupScores[0]; }
};

TEST_F(FixturesTest, StageOneListsTheScheduleOfEachGroup) {
    Open(2);
    EXPECT_EQ(fixtures->roundName->text, "Stage 1");
    // Group F: slot 0 against slot 3, slot 1 against slot 2 (matches 11 and 12).
    const auto name = [&](int g, int k) { return teams.records[groups.grp[g][k]].flagNameShort; };
    EXPECT_EQ(fixtures->teamNames[20]->text, name(5, 0));
    EXPECT_EQ(fixtures->teamNames[21]->text, name(5, 3));
    EXPECT_EQ(fixtures->teamNames[22]->text, name(5, 1));
    EXPECT_EQ(fixtures->teamNames[23]->text, name(5, 2));
    // Group A's first match is slot 1 against slot 0.
    EXPECT_EQ(fixtures->match[0][0], groups.grp[0][1]);
    EXPECT_EQ(fixtures->match[0][1], groups.grp[0][0]);
    EXPECT_FALSE(fixtures->icons[0]->sprite.empty());

    struct Case {
        int round;
        const char* name;
    };
    for (const Case& c : {Case{3, "Stage 2"}, Case{4, "Stage 3"}}) {
        Close();
        Open(c.round);
        EXPECT_EQ(fixtures->roundName->text, c.name);
    }
    // Outside the group rounds nothing changes.
    const auto before = fixtures->match;
    Close();
    Open(5);
    EXPECT_EQ(fixtures->roundName->text, "Stage 3");
    EXPECT_EQ(fixtures->match, before);
}

TEST_F(FixturesTest, StartPlaysTheRoundOnceAndHandsTheUsersGroupToTheManagerMode) {
    gm->selectedCountry = groups.grp[3][1];  // group D
    Open(2);
    ClickStart();
    for (int g = 0; g < 6; ++g) {
        int points = 0;
        int expected = 0;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Played(groups.grp[g][k]), 1) << "group " << g;
            points += teams.records[groups.grp[g][k]].groupScores[7];
        }
        for (int m = 2 * g; m < 2 * g + 2; ++m)
            expected += fixtures->match[m][2] == fixtures->match[m][3] ? 2 : 3;
        EXPECT_EQ(points, expected) << "group " << g;
    }
    ASSERT_EQ(hub->managerModes.size(), 1u);
    const auto& mm = hub->managerModes[0];
    const auto& m7 = fixtures->match[6];
    const auto& m8 = fixtures->match[7];
    EXPECT_EQ(mm, (std::array<int, 8>{m7[0], m7[1], m7[2], m7[3], m8[0], m8[1], m8[2], m8[3]}));

    // Gone after its click; a second click or a reopened panel plays nothing.
    EXPECT_FALSE(fixtures->startBut()->gameObject().activeSelf());
    ClickStart();
    Close();
    Open(2);
    EXPECT_FALSE(fixtures->startBut()->gameObject().activeSelf());
    fixtures->StartStage();
    EXPECT_EQ(Played(groups.grp[0][0]), 1);
    EXPECT_EQ(hub->managerModes.size(), 1u);

    // The next round brings it back.
    Close();
    Open(3);
    EXPECT_TRUE(fixtures->startBut()->gameObject().activeSelf());
    ClickStart();
    EXPECT_EQ(Played(groups.grp[0][0]), 2);
    EXPECT_EQ(hub->managerModes.size(), 2u);
}

TEST_F(FixturesTest, NoManagerModeForATeamOutsideTheGroups) {
    gm->selectedCountry = 3;
    teams.records[3].groupNum = 6;
    Open(2);
    ClickStart();
    EXPECT_TRUE(hub->managerModes.empty());
    EXPECT_EQ(Played(groups.grp[0][0]), 1);
}

}  // namespace
