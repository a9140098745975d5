/*
 * Checks how an order of ten shooters is applied, swapped, shown and saved. An order holds indices
 * into the authored squad: entry i names the shooter who takes place i. The tests climb from
 * TeamController alone, through the line-up panel of the match HUD, to the formation page that
 * edits the saved order. AfterSwaps computes the expected order independently of the code under
 * test, and shooters are compared by prefab address, so two with equal data would still be told
 * apart. Swaps in the line-up last for one match, while those on the formation page reach the
 * session and the file through SaveFormation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "match/FakeSquad.hpp"
#include "match/HudIO.hpp"
#include "match/MatchAwake.hpp"
#include "match/TeamController.hpp"
#include "match/TeamFormation.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/match/HudBuilder.hpp"
#include "state/TeamsList.hpp"
#include "state/save/SaveFile.hpp"
#include "tools/SessionFixture.hpp"
#include "tools/ShippedScreens.hpp"

namespace {

using Order = std::array<std::int32_t, kSquadShooters>;

constexpr Order kIdentity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// Place 0 gets shooter 3, place 1 gets shooter 7, and only place 5 keeps its own. The order is not
// its own inverse, so applying it the wrong way round shows: place 0 would then get shooter 2.
constexpr Order kScattered{3, 7, 0, 9, 1, 5, 2, 8, 6, 4};

std::array<const sk::Prefab*, kSquadShooters> Shooters(const FakeSquad& s) {
    // The result points into `s`, so the FakeSquad must outlive each controller or array that
    // holds these addresses.
    std::array<const sk::Prefab*, kSquadShooters> out{};
    for (int i = 0; i < kSquadShooters; ++i) out[i] = &s.shooters[i];
    return out;
}

// Clicks in pairs; a pair swaps two places of `order` (the same place twice changes nothing).
Order AfterSwaps(Order order, const std::vector<std::pair<int, int>>& pairs) {
    // The pairs build on each other. On kScattered, {1, 6} exchanges the entries 7 and 2, and a
    // later {6, 1} puts them back.
    for (auto [a, b] : pairs) std::swap(order[a], order[b]);
    return order;
}

TEST(TeamControllerTest, SavedFormationPutsFormerShooterSfIAtPlaceI) {
    const TeamsScriptable base = FakeSquad::Record("Home");
    FakeSquad home(base);
    // The identity, the reversal and the single swap are their own inverses and cannot tell the
    // direction of the mapping. The rotation and kScattered can: with the rotation, place 0 must
    // get former shooter 1, not 9.
    const Order orders[] = {
        kIdentity,
        {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 0},
        {1, 0, 2, 3, 4, 5, 6, 7, 8, 9},
        kScattered,
    };
    // SavedFormation reorders the controller in place, so each order starts from a fresh one.
    for (const Order& sf : orders) {
        TeamController team;
        team.shooters = Shooters(home);
        team.SavedFormation(sf);
        for (int i = 0; i < kSquadShooters; ++i)
            EXPECT_EQ(team.shooters[i], &home.shooters[sf[i]]) << "place " << i;
        // Applied twice the order composes: place i gets the former place sf[sf[i]].
        team.SavedFormation(sf);
        // This holds only if the second call works on the current places, not on the authored
        // ones. With kScattered, place 0 holds shooter 3 after the first call and shooter 9 after
        // the second.
        for (int i = 0; i < kSquadShooters; ++i)
            EXPECT_EQ(team.shooters[i], &home.shooters[sf[sf[i]]]) << "place " << i;
    }
}

TEST(TeamControllerTest, SwitchShootersSwapsTwoPlacesAndOnePlaceWithItselfIsANoOp) {
    const TeamsScriptable base = FakeSquad::Record("Home");
    FakeSquad home(base);
    TeamController team;
    team.shooters = Shooters(home);
    team.SwitchShooters(2, 7);
    EXPECT_EQ(team.shooters[2], &home.shooters[7]);
    EXPECT_EQ(team.shooters[7], &home.shooters[2]);
    team.SwitchShooters(4, 4);
    EXPECT_EQ(team.shooters[4], &home.shooters[4]);
    // Swapping back with the arguments reversed must restore the whole array, which also shows
    // that no other place was touched.
    team.SwitchShooters(7, 2);
    EXPECT_EQ(team.shooters, Shooters(home));
}

// The match HUD with both squads instantiated, as the director leaves them at start-up.
class MatchAwakeTest : public SessionFixture {
  protected:
    FakeSquad home{FakeSquad::Record("Home")};
    FakeSquad away{FakeSquad::Record("Away")};
    HudIO* hud = nullptr;
    // These are the instances made for this match; home.squad and away.squad remain the templates
    // they were made from.
    TeamController* team1 = nullptr;
    TeamController* team2 = nullptr;
    std::unique_ptr<sk::UiDriver> driver;

    void SetUp() override {
        SessionFixture::SetUp();
        driver = std::make_unique<sk::UiDriver>(*world);
        hud = &scenes::BuildMatchHud(*world, ShippedScreens());
        team1 = world->Instantiate(home.squad).GetComponent<TeamController>();
        team2 = world->Instantiate(away.squad).GetComponent<TeamController>();
    }
    // Set gm->savedFormation before calling this, because the rows and team one's controller are
    // expected to follow it once Open returns.
    void Open() {
        hud->MatchAwakeTeams(*team1, *team2, home.record, away.record);
        Frames(1);
    }
    // Teams count from 1 and `i` from 0, so Row(1, 0) is "HUD/MatchAwake/Team1/Row1".
    static std::string Row(int team, int i) {
        return "HUD/MatchAwake/Team" + std::to_string(team) + "/Row" + std::to_string(i + 1);
    }
    std::string Cell(int team, int i, const char* cell) const {
        return *driver->TextOf(Row(team, i) + "/" + cell);
    }
    bool Highlighted(int i) const {
        return world->Find(Row(1, i) + "/Selection")->GetComponent<sk::Image>()->enabled();
    }
    void Click(int row) {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // check.
        ASSERT_TRUE(driver->Click(Row(1, row))) << row;
        Frames(2);
    }
    // Rows, controller and template all as `order` (indices into the authored squad).
    void ExpectTeam1(const Order& order) const {
        // Checks the visible row and the controller together, since a swap that changed just one
        // would show one kicker and send up another.
        for (int i = 0; i < kSquadShooters; ++i) {
            const ShooterData& d = home.record.squad.shooters[order[i]];
            EXPECT_EQ(Cell(1, i, "Name"), d.actorName) << "row " << i;
            EXPECT_EQ(Cell(1, i, "Num"), std::to_string(d.num)) << "row " << i;
            EXPECT_EQ(Cell(1, i, "Overall"), std::to_string(d.overall)) << "row " << i;
            EXPECT_EQ(team1->shooters[i], &home.shooters[order[i]]) << "place " << i;
        }
    }
};

TEST_F(MatchAwakeTest, SavedOrderReordersTeamOneOnlyAndTheRowsShowIt) {
    gm->savedFormation = kScattered;
    Open();
    ExpectTeam1(kScattered);
    for (int i = 0; i < kSquadShooters; ++i) {
        EXPECT_EQ(Cell(2, i, "Name"), away.record.squad.shooters[i].actorName);
        EXPECT_EQ(team2->shooters[i], &away.shooters[i]);
        EXPECT_FALSE(Highlighted(i));
    }
    // The template keeps its authored order: only this match's squad instance moved.
    EXPECT_EQ(home.squad.Get<TeamController>()->shooters, Shooters(home));
    EXPECT_EQ(driver->TextOf("HUD/MatchAwake/Team1Header/Name"), "Home Land");
    EXPECT_EQ(driver->TextOf("HUD/Scores/Bug/Team2Name"), "Away Land");
}

TEST_F(MatchAwakeTest, TwoClicksSwapRowsAndKickersTheSameRowTwiceOnlyClearsTheSelection) {
    gm->savedFormation = kScattered;
    Open();
    // The pairs cover a plain swap, the two end rows, one row clicked twice and the undoing of the
    // first swap. The order ends as {4, 7, 8, 9, 1, 5, 2, 0, 6, 3}.
    const std::vector<std::pair<int, int>> pairs = {{1, 6}, {0, 9}, {4, 4}, {6, 1}, {2, 7}};
    std::vector<std::pair<int, int>> done;
    for (auto [first, second] : pairs) {
        Click(first);
        for (int i = 0; i < kSquadShooters; ++i) EXPECT_EQ(Highlighted(i), i == first) << i;
        ExpectTeam1(AfterSwaps(kScattered, done));  // the first click alone moves nothing
        Click(second);
        done.emplace_back(first, second);
        ExpectTeam1(AfterSwaps(kScattered, done));
        for (int i = 0; i < kSquadShooters; ++i) EXPECT_FALSE(Highlighted(i)) << i;
    }
    // Line-up swaps belong to this match alone: the session's order, the template and team two's
    // rows must come through unchanged.
    EXPECT_EQ(gm->savedFormation, kScattered);
    EXPECT_EQ(home.squad.Get<TeamController>()->shooters, Shooters(home));
    for (int i = 0; i < kSquadShooters; ++i)
        EXPECT_EQ(Cell(2, i, "Name"), away.record.squad.shooters[i].actorName);
}

// The formation page as the hub would author it: ten positions and the keeper's labels.
class TeamFormationTest : public SessionFixture {
  protected:
    static constexpr int kTeam = 5;
    FakeSquad mine{FakeSquad::Record("Mine")};
    std::array<TeamsScriptable, kTeamCount> records{};
    TeamsList list;

    void SetUp() override {
        SessionFixture::SetUp();
        // Only this entry is filled in, so the page shows the right names only if it looks the
        // team up by selectedCountry.
        records[kTeam] = mine.record;
        list = TeamsList(records);
        gm->selectedCountry = kTeam;
    }
    // Each call adds another page and leaves earlier ones in the world, so a test can compare an
    // edited page with a new one. The tests read the labels without stepping a frame, so the page
    // has to fill them by the end of EndBuild, and every reference must be wired before that.
    TeamFormation& OpenPage() {
        world->BeginBuild();
        sk::GameObject& page = world->Create("Formation");
        auto& f = page.AddComponent<TeamFormation>();
        f.teamsList = &list;
        const auto label = [&page](const std::string& name) {
            return sk::Ref<sk::Text>(page.AddChild(name).AddComponent<sk::Text>());
        };
        for (int i = 0; i < kSquadShooters; ++i) {
            f.names[i] = label("Name" + std::to_string(i));
            f.nums[i] = label("Num" + std::to_string(i));
            f.ovs[i] = label("Ov" + std::to_string(i));
            f.selection[i] = page.AddChild("Sel" + std::to_string(i)).AddComponent<sk::Image>();
        }
        f.gkName = label("GkName");
        f.gkNum = label("GkNum");
        f.gkOv = label("GkOv");
        world->EndBuild();
        return f;
    }
    void ExpectShows(const TeamFormation& f, const Order& order) const {
        for (int i = 0; i < kSquadShooters; ++i) {
            const ShooterData& d = mine.record.squad.shooters[order[i]];
            EXPECT_EQ(f.names[i]->text, d.actorName) << i;
            EXPECT_EQ(f.nums[i]->text, std::to_string(d.num)) << i;
            EXPECT_EQ(f.ovs[i]->text, std::to_string(d.overall)) << i;
            // newFormation is the page's working order, and it has to agree with the labels after
            // each edit.
            EXPECT_EQ(f.newFormation[i], order[i]) << i;
        }
    }
};

TEST_F(TeamFormationTest, EditsStayOnThePageUntilSavedThenLastInTheSessionAndTheFile) {
    gm->savedFormation = kScattered;
    TeamFormation& page = OpenPage();
    ExpectShows(page, kScattered);
    EXPECT_EQ(page.gkName->text, "Mine Keeper");
    EXPECT_EQ(page.gkNum->text, "1");
    EXPECT_EQ(page.gkOv->text, "77");

    // Places 0 and 5 each occur twice, so the sequence of the swaps matters. From kScattered they
    // lead to {0, 7, 5, 9, 1, 4, 2, 8, 6, 3}.
    const std::vector<std::pair<int, int>> pairs = {{0, 9}, {3, 3}, {2, 5}, {5, 0}};
    for (auto [a, b] : pairs) {
        page.SelectShooter(a);
        for (int i = 0; i < kSquadShooters; ++i) EXPECT_EQ(page.selection[i]->enabled(), i == a);
        page.SelectShooter(b);
        for (int i = 0; i < kSquadShooters; ++i) EXPECT_FALSE(page.selection[i]->enabled());
        // -1 stands for no selection; both numbers must return to it, or the next click would
        // count as the second of a pair.
        EXPECT_EQ(page.prevSelectionNum, -1);
        EXPECT_EQ(page.selectionNum, -1);
    }
    const Order edited = AfterSwaps(kScattered, pairs);
    ExpectShows(page, edited);
    // Not saved yet: the session, the template and a freshly opened page keep the old order.
    EXPECT_EQ(gm->savedFormation, kScattered);
    EXPECT_EQ(mine.squad.Get<TeamController>()->shooters, Shooters(mine));
    ExpectShows(OpenPage(), kScattered);

    // Saves from the first page, although a second one showing the old order has been opened
    // since.
    page.SaveFormation();
    EXPECT_EQ(gm->savedFormation, edited);
    PlayerData onDisk;
    ASSERT_EQ(SaveFile::Read(SaveFile::PathIn(dataDir), onDisk), SaveReadResult::Ok);
    // The file holds the order as a vector, so the array is converted before the comparison.
    EXPECT_EQ(onDisk.savedFormation, std::vector<std::int32_t>(edited.begin(), edited.end()));
    EXPECT_EQ(mine.squad.Get<TeamController>()->shooters, Shooters(mine));
    ExpectShows(OpenPage(), edited);
}

TEST_F(TeamFormationTest, ANewTournamentsOrderShowsTheTemplatesOwnOrder) {
    gm->savedFormation = kScattered;
    // NewGame must drop the scattered order from the session; otherwise the page would still open
    // with it.
    gm->NewGame();
    ExpectShows(OpenPage(), kIdentity);
}

}  // namespace
