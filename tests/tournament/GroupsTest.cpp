#include <gtest/gtest.h>

#include <set>

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tools/SessionFixture.hpp"
#include "tournament/Groups.hpp"
#include "tournament/GroupsOverview.hpp"
#include "tournament/Matches.hpp"
#include "tournament/TeamTable.hpp"

namespace {

class GroupsTest : public SessionFixture {
  protected:
    TeamTable teams;
    sk::GameObject* screen = nullptr;
    Groups* page = nullptr;
    GroupsOverview* overview = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        groups.StartingGroupsSet();
        for (int m = 0; m < 4; ++m) groups.grp[5 - m][3] = GroupsScriptable::kPlayoffBracket[4 * m];
        groups.GroupTeamsSort();
        for (int g = 0; g < 6; ++g)
            for (int k = 0; k < 4; ++k) teams.records[groups.grp[g][k]].groupNum = g;
        world->BeginBuild();
        sk::GameObject& root = world->Create("Hub");
        root.AddComponent<Matches>().teamsList = &teams.list;
        screen = &root.AddChild("Groups");
        screen->SetActive(false);
        page = &screen->AddComponent<Groups>();
        page->groupsScriptable = &groups;
        sk::Ref<sk::GameObject>* pages[6] = {&page->grA, &page->grB, &page->grC,
                                             &page->grD, &page->grE, &page->grF};
        for (int g = 0; g < 6; ++g) {
            sk::GameObject& p = screen->AddChild(std::string("Gr") + char('A' + g));
            *pages[g] = &p;
            sk::GameObject& list = p.AddChild("Group").AddChild("Teams");
            for (int r = 0; r < 4; ++r) {
                sk::GameObject& row = list.AddChild("Team" + std::to_string(r + 1));
                page->names[g][r] = &row.AddChild("Name").AddComponent<sk::Text>();
                page->flags[g][r] = &row.AddChild("Flag").AddComponent<sk::Image>();
                sk::GameObject& scores = row.AddChild("Scores");
                for (int j = 0; j < 8; ++j)
                    scores.AddChild("C" + std::to_string(j)).AddComponent<sk::Text>();
            }
        }
        screen->AddChild("Fixtures");
        overview = &screen->AddChild("Overview").AddComponent<GroupsOverview>();
        overview->groupsScriptable = &groups;
        overview->teamsList = &teams.list;
        for (int g = 0; g < 6; ++g) {
            for (int r = 0; r < 4; ++r) {
                sk::GameObject& row = overview->gameObject().AddChild("Row");
                overview->names[g][r] = &row.AddChild("Name").AddComponent<sk::Text>();
                overview->flags[g][r] = &row.AddChild("Flag").AddComponent<sk::Image>();
                overview->goalDifference[g][r] = &row.AddChild("GD").AddComponent<sk::Text>();
                overview->points[g][r] = &row.AddChild("Pts").AddComponent<sk::Text>();
            }
        }
        page->overview = overview;
        world->EndBuild();
    }
    int Shown() const {
        int shown = -1;
        for (int g = 0; g < 6; ++g) {
            if (page->Page(g)->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = g;
            }
        }
        return shown;
    }
};

TEST_F(GroupsTest, OpensOnTheUsersGroupAndPagesAround) {
    gm->selectedCountry = groups.grp[4][2];  // group E
    screen->SetActive(true);
    EXPECT_FALSE(page->fixtures()->activeSelf()) << "hidden at creation";
    EXPECT_EQ(Shown(), 4);
    struct Step {
        bool forward;
        int page;
    };
    const Step steps[] = {{true, 5},  {true, 0},  {false, 5}, {false, 4}, {false, 3},
                          {false, 2}, {false, 1}, {false, 0}, {false, 5}};
    for (const Step& s : steps) {
        s.forward ? page->NextPage() : page->PreviousPage();
        EXPECT_EQ(Shown(), s.page);
    }
    page->OpenGroups(false);
    EXPECT_TRUE(page->fixtures()->activeSelf());
    page->OpenGroups(true);
    EXPECT_FALSE(page->fixtures()->activeSelf());
}

TEST_F(GroupsTest, AGroupPageListsItsTeamsRankedWithTheirStandings) {
    // Before any match every page lists its teams in slot order.
    gm->selectedCountry = groups.grp[0][3];
    screen->SetActive(true);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(page->names[0][r]->text, teams.records[groups.grp[0][r]].flagNameShort);

    // Group B: slot 2 leads, slot 0 second on goals scored, then slot 3, slot 1.
    const int b[4] = {groups.grp[1][0], groups.grp[1][1], groups.grp[1][2], groups.grp[1][3]};
    teams.records[b[0]].groupScores = {3, 1, 1, 1, 5, 4, 1, 4};
    teams.records[b[1]].groupScores = {3, 0, 1, 2, 1, 6, -5, 1};
    teams.records[b[2]].groupScores = {3, 3, 0, 0, 7, 1, 6, 9};
    teams.records[b[3]].groupScores = {3, 1, 1, 1, 3, 2, 1, 4};
    page->SetTeamsOnGroup(1);
    const int order[4] = {b[2], b[0], b[3], b[1]};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(page->names[1][r]->text, teams.records[order[r]].flagNameShort) << r;
        const auto& labels = page->Standings(1, r);
        ASSERT_EQ(labels.size(), 8u);
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(labels[j]->text, std::to_string(teams.records[order[r]].groupScores[j]));
    }
}

// The overview of all groups fills the fixtures panel's place whenever that panel is hidden,
// and lists every group ranked, whatever page is shown.
TEST_F(GroupsTest, TheOverviewStandsInForTheHiddenFixturesWithEveryGroupRanked) {
    gm->selectedCountry = groups.grp[0][0];
    const int c[4] = {groups.grp[2][0], groups.grp[2][1], groups.grp[2][2], groups.grp[2][3]};
    teams.records[c[0]].groupScores = {2, 0, 1, 1, 1, 3, -2, 1};
    teams.records[c[1]].groupScores = {2, 1, 1, 0, 4, 1, 3, 4};
    teams.records[c[2]].groupScores = {2, 2, 0, 0, 3, 0, 3, 6};
    teams.records[c[3]].groupScores = {2, 0, 0, 2, 0, 4, -4, 0};
    screen->SetActive(true);

    struct Step {
        bool viewing;
        bool overviewShown;
    };
    for (const Step s : {Step{false, false}, Step{true, true}, Step{false, false}}) {
        page->OpenGroups(s.viewing);
        EXPECT_EQ(overview->gameObject().activeSelf(), s.overviewShown) << s.viewing;
    }
    // The hub hides the fixtures itself when it settles a round, then changes the page.
    page->fixtures()->SetActive(false);
    page->ChangePage();
    ASSERT_TRUE(overview->gameObject().activeSelf());

    const struct {
        int team;
        const char* gd;
        const char* pts;
    } rows[4] = {{c[2], "3", "6"}, {c[1], "3", "4"}, {c[0], "-2", "1"}, {c[3], "-4", "0"}};
    page->SetTeamsOnGroup(2);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(overview->names[2][r]->text, teams.records[rows[r].team].flagNameShort) << r;
        EXPECT_EQ(overview->goalDifference[2][r]->text, rows[r].gd) << r;
        // The same difference reads the same on the group's own table (column 6).
        EXPECT_EQ(overview->goalDifference[2][r]->text, page->Standings(2, r)[6]->text) << r;
        EXPECT_EQ(overview->points[2][r]->text, rows[r].pts) << r;
        EXPECT_TRUE(overview->flags[2][r]->enabled()) << r;
    }
    // Untouched groups keep slot order and show a level zero.
    EXPECT_EQ(overview->names[5][0]->text, teams.records[groups.grp[5][0]].flagNameShort);
    EXPECT_EQ(overview->goalDifference[5][0]->text, "0");
}

TEST_F(GroupsTest, SetGroupsWinnersPlacesWinnersRunnersUpAndFourThirds) {
    screen->SetActive(true);
    // Rank r + 1 of each group gets 9 - 3r points.
    for (int g = 0; g < 6; ++g)
        for (int k = 0; k < 4; ++k) teams.SetStandings(groups.grp[g][k], 9 - 3 * k, 0, 0);
    std::array<int, 6> thirdsOn{};
    for (int i = 0; i < 300; ++i) {
        page->SetGroupsWinners();
        const auto& w = groups.groupWinners;
        struct Place {
            int element, group, rank;  // rank 0 winner, 1 runner-up
        };
        enum { A, B, C, D, E, F };
        const Place fixed[] = {{0, F, 0},  {2, D, 1},  {3, E, 1},  {4, B, 0},
                               {6, A, 0},  {7, C, 1},  {8, E, 0},  {10, D, 0},
                               {11, F, 1}, {12, C, 0}, {14, A, 1}, {15, B, 1}};
        for (const Place& p : fixed)
            ASSERT_EQ(w[p.element], groups.grp[p.group][p.rank]) << "element " << p.element;
        std::set<int> thirds;
        for (int e : {1, 5, 9, 13}) {
            int group = -1;
            for (int g = 0; g < 6; ++g)
                if (groups.grp[g][2] == w[e]) group = g;
            ASSERT_GE(group, 0) << "element " << e << " is a third";
            thirds.insert(group);
            ++thirdsOn[group];
        }
        ASSERT_EQ(thirds.size(), 4u);
    }
    for (int g = 0; g < 6; ++g)
        EXPECT_GT(thirdsOn[g], 100) << "about 200 of 300, whatever the points";
}

}  // namespace
