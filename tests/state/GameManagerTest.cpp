/*
 * Checks how the GameManager behaves across launches, scene changes and new games, by building a
 * small menu scene and looking at the fields, the save file and the number of prefab instances. A
 * new launch is imitated by replacing the world and clearing the static GameManager::manager;
 * building the scene again without that produces a later copy instead. GroupsScriptable belongs to
 * the fixture, not the world, so tournament state outlives a rebuilt scene until a test replaces
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "menu/MenuScript.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Storage.hpp"
#include "state/GameManager.hpp"
#include "state/save/Overloaded.hpp"
#include "state/save/PlayerData.hpp"
#include "state/save/SaveFile.hpp"
#include "tools/TempDirectory.hpp"
#include "tournament/GroupsScriptable.hpp"

namespace {

namespace fs = std::filesystem;

// Counts instances of an authored template (age gate, advertising object).
struct Counted : sk::Behaviour {
    // Points at a counter of the fixture, which must outlive the instances; counting in Awake
    // gives one for each instance that comes alive.
    int* count;
    explicit Counted(int* c) : count(c) {}
    void Awake() override { ++*count; }
};

class GameManagerTest : public ::testing::Test {
  protected:
    TempDirectory home{"gm"};
    // Initialised from home, so it must stay declared after it.
    const fs::path dir = home.Path();
    int ageGates = 0;
    int adverts = 0;
    GroupsScriptable groups;
    sk::Prefab ageGate{"AgeGate",
                       [this](sk::GameObject& o) { o.AddComponent<Counted>(&ageGates); }};
    sk::Prefab advert{"AdMob", [this](sk::GameObject& o) { o.AddComponent<Counted>(&adverts); }};
    // Declared last, so it is destroyed before the prefabs, groups and counters that its objects
    // point to.
    std::unique_ptr<sk::World> world;

    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        sk::Storage::SetDataDirectory(dir);
        // A reference left from an earlier test would make the first GameManager here act as a
        // later copy.
        GameManager::manager.reset();
        world = std::make_unique<sk::World>();
    }
    void TearDown() override {
        // The world goes first, so whatever its objects do on destruction still meets the test's
        // data directory.
        world.reset();
        GameManager::manager.reset();
        sk::Storage::ClearDataDirectory();
    }
    fs::path SaveFilePath() const { return dir / "playerInfo.dat"; }

    // The main menu as the session state meets it: the menu controller, then
    // the session state object.
    GameManager& BuildMenuScene() {
        world->BeginBuild();
        world->Create("Menu").AddComponent<MenuScript>().getAgeP = &ageGate;
        sk::GameObject& o = world->Create("GameManager");
        o.tag = "GameController";
        GameManager& gm = o.AddComponent<GameManager>();
        // The pointers are set before EndBuild, because the load and the choice between age gate
        // and advert are already done when it returns.
        gm.gs = &groups;
        gm.admobP = &advert;
        world->EndBuild();
        return gm;
    }
    // A step is 0.02 s, so 50 frames make one second at normal time scale.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.02f);
    }
};

// With no file in the directory the GameManager counts this as a first launch and saves without
// being asked. The name is absent from the record, which differs from an empty name.
TEST_F(GameManagerTest, FirstLaunchAsksForAgeAndWritesFileAtOnce) {
    GameManager& gm = BuildMenuScene();
    EXPECT_TRUE(gm.firstTime);
    EXPECT_EQ(ageGates, 1);
    EXPECT_EQ(adverts, 0);
    ASSERT_TRUE(fs::exists(SaveFilePath()));
    PlayerData read;
    ASSERT_EQ(SaveFile::Read(SaveFilePath(), read), SaveReadResult::Ok);
    EXPECT_EQ(read, gm.ToRecord());
    EXPECT_FALSE(read.teamName.has_value());
}

// The saved ageGeted flag decides: once it is true, the next launch creates the advert and no age
// gate.
TEST_F(GameManagerTest, SavedAgeCreatesAdvertInsteadOfAskingAndCarriesValues) {
    {
        GameManager& gm = BuildMenuScene();
        gm.ageGeted = true;
        gm.gem = 77;
        gm.scoredGoal = 12;
        gm.savedGoals = 5;
        gm.teamName = "Lions";
        groups.finalTeams = {4, 9};
        gm.Save();
    }
    world = std::make_unique<sk::World>();
    GameManager::manager.reset();
    // Replaced by a fresh value, so the 9 in finalTeams can only have come from the file.
    // Assigning in place keeps &groups valid.
    groups = GroupsScriptable{};
    // The first launch already raised ageGates to 1, so both counters start again from zero.
    ageGates = adverts = 0;
    GameManager& gm = BuildMenuScene();
    EXPECT_FALSE(gm.firstTime);
    EXPECT_EQ(ageGates, 0);
    EXPECT_EQ(adverts, 1);
    EXPECT_EQ(gm.gem, 77);
    EXPECT_EQ(gm.scoredGoal, 12);
    EXPECT_EQ(gm.savedGoals, 5);
    EXPECT_EQ(gm.teamName, "Lions");
    EXPECT_EQ(groups.finalTeams[1], 9);
}

// The two unsaved changes tell the rules apart: the copy loads the tournament state back to 21,
// while gem stays 6 because the copy loads the session fields into itself, if at all.
TEST_F(GameManagerTest, LaterCopyDestroysItselfButReloadsSavedTournamentState) {
    GameManager& first = BuildMenuScene();
    sk::Ref<GameManager> lasting(&first);
    groups.roundOneWinners[0] = 21;
    first.gem = 5;
    first.Save();
    groups.roundOneWinners[0] = 3;  // unsaved change
    first.gem = 6;                  // unsaved change
    BuildMenuScene();
    // One frame lets the copy's destruction take effect before the instances are counted.
    Frames(1);
    EXPECT_EQ(GameManager::manager, lasting.get());
    EXPECT_EQ(world->FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(groups.roundOneWinners[0], 21) << "the tournament state is the saved one";
    EXPECT_EQ(lasting->gem, 6) << "the lasting instance keeps its own fields";
}

// The file is never destroyed: it is set aside before the next save writes a new one.
TEST_F(GameManagerTest, UnreadableFileIsSetAsideAndLoadAbandoned) {
    {
        // The stream lives in its own block, so the bytes are flushed and the file closed before
        // the GameManager opens it.
        std::ofstream f(SaveFilePath(), std::ios::binary);
        f << "definitely not a save";
    }
    GameManager& gm = BuildMenuScene();
    // An unreadable save isn't treated as a first launch, and with no age known to have been
    // saved, neither prefab is created.
    EXPECT_FALSE(gm.firstTime);
    EXPECT_EQ(ageGates, 0);
    EXPECT_EQ(adverts, 0);
    // The file has already been moved away at load, before any save, so the later Save can't
    // overwrite it.
    EXPECT_FALSE(fs::exists(SaveFilePath()));
    gm.gem = 3;
    gm.Save();
    PlayerData read;
    ASSERT_EQ(SaveFile::Read(SaveFilePath(), read), SaveReadResult::Ok);
    EXPECT_EQ(read.gem, 3);
    std::vector<fs::path> copies;
    // Only the start of the name is compared, since the rest varies. There must be one copy, with
    // its bytes unchanged.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("playerInfo.dat.unreadable-"))
            copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream f(copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "definitely not a save");
}

// Values are set away from what NewGame gives, such as cash 12 against 500 and a reversed
// formation against 0 to 9, so a reset that doesn't happen shows up. The career values are set so
// that losing them would show as well.
TEST_F(GameManagerTest, NewGameResetsTournamentValuesAndKeepsTheCareer) {
    GameManager& gm = BuildMenuScene();
    gm.gem = 40;
    gm.exp = 900;
    gm.level = 4;
    gm.motUpLvl = 2;
    gm.buyedFlags[7] = true;
    gm.champions[3] = 2;
    gm.hak1 = true;
    gm.championed = true;
    gm.cash = 12;
    gm.currentRound = 6;
    gm.continueTour = false;
    gm.eliminated = true;
    gm.savedFormation = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    groups.roundOnePassed = true;
    gm.NewGame();
    EXPECT_EQ(gm.cash, 500);
    EXPECT_EQ(gm.currentRound, 0);
    EXPECT_TRUE(gm.continueTour);
    EXPECT_FALSE(gm.eliminated);
    EXPECT_FALSE(groups.roundOnePassed);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(gm.savedFormation[i], i);
    EXPECT_EQ(gm.gem, 40);
    EXPECT_EQ(gm.exp, 900);
    EXPECT_EQ(gm.level, 4);
    EXPECT_EQ(gm.motUpLvl, 2);
    EXPECT_TRUE(gm.buyedFlags[7]);
    EXPECT_EQ(gm.champions[3], 2);
    EXPECT_TRUE(gm.hak1);
    EXPECT_TRUE(gm.championed);
}

TEST_F(GameManagerTest, SceneChangesWaitOneSecondOfGameTimeAndTwoCallsLoadTheLater) {
    int built[4] = {0, 0, 0, 0};
    // n is captured by value because each builder runs long after the loop; built is captured by
    // reference so the counts reach the test.
    for (int n = 0; n < 4; ++n) world->RegisterScene(n, [&built, n](sk::World&) { ++built[n]; });
    int overlays = 0;
    sk::Prefab overlay{"Loading", [&](sk::GameObject& o) { o.AddComponent<Counted>(&overlays); }};
    GameManager& gm = BuildMenuScene();
    gm.loadingPrefab = &overlay;
    gm.LoadLevel(Scene::Training);
    Frames(25);  // half a second
    gm.LoadLevel(Scene::CareerHub);
    // The loading overlay appears with each call at once, not when the delayed load fires.
    EXPECT_EQ(overlays, 2);
    // 25 + 26 frames are 1.02 s after the first call, so its delay is over, while the second
    // call's ends at 1.5 s. Since the scene is looked up only when the delay ends, both loads
    // build scene 1.
    Frames(26);  // first delayed load fires: scene named by the later call
    EXPECT_EQ(built[1], 1);
    EXPECT_EQ(built[3], 0);
    Frames(25);
    EXPECT_EQ(built[1], 2);
    EXPECT_EQ(world->activeScene(), 1);

    sk::Time::timeScale = 3.f;
    gm.LoadLevel(Scene::PenaltyMatch);
    // 17 frames of 0.02 s at time scale 3 are 1.02 s of game time, just past the delay.
    Frames(17);  // 0.34 s of real time is a second of game time
    EXPECT_EQ(built[2], 1);
}

// Every member of the save record reaches the session state or the tournament state and
// comes back unchanged (the two members only in the file are always written false), so a
// member the saved-field tables leave out fails here.
TEST_F(GameManagerTest, EveryRecordMemberLoadsAndSavesBackUnchanged) {
    PlayerData record;
    // One counter runs through all members, so neighbours get different values and two swapped
    // fields are likely to show.
    int32_t next = 1;
    // Distinct values where the member's range allows, inside it everywhere.
    auto value = [&next](const IntRange& r) {
        // Computed in 64 bits, because the full int32 range has 2^32 values. For a range of 0 to 3
        // and next at 6, the span is 4 and the value 6 % 4 = 2.
        const int64_t span = int64_t{r.max} - r.min + 1;
        return static_cast<int32_t>(r.min + (next++ % span));
    };
    for (const PlayerDataMember& m : PlayerDataMembers()) {
        // Left at their defaults, because a save doesn't carry a value set here back.
        if (m.name == "matchFinished" || m.name == "newVersion") continue;
        // The field is a variant of member pointers, and the lambda is chosen by the member's
        // type. A type without a lambda fails to compile, so a new kind of member can't be passed
        // over silently.
        std::visit(
            Overloaded{
                [&](int32_t PlayerData::*f) { record.*f = value(m.values); },
                [&](bool PlayerData::*f) { record.*f = next++ % 2 == 0; },
                [&](std::optional<std::string> PlayerData::*f) { record.*f = "Lions"; },
                [&](DateTime PlayerData::*f) {
                    // Some day in 2024, as local time.
                    record.*f = DateTime{638'500'000'000'000'000 + next++, DateTimeKind::Local};
                },
                [&](std::vector<int32_t> PlayerData::*f) {
                    // Elements are overwritten in place, so the vector keeps the length a new
                    // PlayerData gives it.
                    for (int32_t& v : record.*f) v = value(m.values);
                },
                [&](std::vector<bool> PlayerData::*f) {
                    // vector<bool> hands out proxies, not references to bool, so the elements are
                    // set by index.
                    for (size_t i = 0; i < (record.*f).size(); ++i)
                        (record.*f)[i] = next++ % 3 == 0;
                },
                [&](IntGrid PlayerData::*f) {
                    for (int32_t& v : (record.*f).cells) v = value(m.values);
                },
            },
            m.field);
    }
    // Written before the scene is built, so the GameManager finds it as an ordinary save;
    // firstTime being false confirms that it was loaded.
    ASSERT_TRUE(SaveFile::Write(SaveFilePath(), record));
    GameManager& gm = BuildMenuScene();
    EXPECT_FALSE(gm.firstTime);
    EXPECT_TRUE(gm.ToRecord() == record);
}

}  // namespace
