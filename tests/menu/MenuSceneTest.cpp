#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "career/AdMobAds.hpp"
#include "career/LevelTable.hpp"
#include "match/MatchMaterials.hpp"
#include "menu/GetAge.hpp"
#include "menu/MenuSceneFixture.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySetting.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/SceneRegistry.hpp"
#include "scenes/hub/HubScreens.hpp"
#include "scenes/match/SquadPrefabs.hpp"
#include "scenes/match/StadiumBuilder.hpp"
#include "scenes/menu/MenuBackdrop.hpp"
#include "scenes/menu/MenuScreens.hpp"
#include "state/GameManager.hpp"
#include "state/save/PlayerData.hpp"
#include "state/save/SaveFile.hpp"
#include "tools/TempDirectory.hpp"
#include "tournament/Champions.hpp"

namespace {

namespace fs = std::filesystem;
using namespace scenes;

// The menu's first frames are its panels over a plain cover: no stadium, no camera, so they
// wait for none of its textures or shaders. The stadium is built a few frames later, in the
// pitch look painted ahead, and shows through the cover as it fades over a few frames.
TEST_F(MenuSceneTest, TheStadiumIsBuiltAfterTheFirstFramesAndFadesInThroughTheCover) {
    Launch();  // the menu's first frame, and its first whole one
    const auto* cover = world->Find(Menu("BackdropCover"))->GetComponent<sk::Image>();
    ASSERT_NE(cover, nullptr);
    Frames(MenuBackdrop::kFramesBeforeStadium - 2);
    EXPECT_EQ(world->Find("Stadium"), nullptr);
    EXPECT_EQ(world->FindObjectOfType<sk::Camera>(), nullptr);
    EXPECT_FALSE(cover->enabled()) << "the clear colour is the cover until the stadium is built";

    Frames(1);
    ASSERT_NE(world->Find("Stadium"), nullptr);
    EXPECT_EQ(world->FindObjectOfType<sk::Camera>(), nullptr)
        << "seen, and uploaded, a frame later";
    Frames(1);  // its objects started: its first whole frame is drawn under the cover
    EXPECT_NE(world->FindObjectOfType<sk::Camera>(), nullptr);
    EXPECT_TRUE(cover->enabled());
    EXPECT_EQ(cover->color.a, 1.f);
    const auto* looks = world->FindObjectOfType<MatchMaterials>();
    ASSERT_NE(looks, nullptr);
    EXPECT_EQ(looks->selectedMat, kLookMadeAhead);
    ASSERT_FALSE(looks->grassGroup1.empty());
    EXPECT_EQ(looks->grassGroup1.front()->MaterialFor(0), looks->grassMats[kLookMadeAhead].get());

    // Fades by even steps: half-way after half the time, gone by the end of it.
    const int fadeFrames = static_cast<int>(std::lround(MenuBackdrop::kFadeSeconds / kFrame));
    Frames(fadeFrames / 2);
    EXPECT_GT(cover->color.a, 0.3f);
    EXPECT_LT(cover->color.a, 0.7f);
    Frames(fadeFrames - fadeFrames / 2 + 1);
    EXPECT_FALSE(cover->enabled());
    EXPECT_TRUE(world->FindObjectOfType<MenuBackdrop>()->stadiumShown());
}

TEST_F(MenuSceneTest, AFirstLaunchAsksTheAgeAndWritesTheSaveAtOnce) {
    ASSERT_FALSE(fs::exists(SavePath()));
    Launch();
    EXPECT_TRUE(gm->firstTime);
    EXPECT_TRUE(fs::exists(SavePath()));
    // The level shown is the one the hub will compute from no experience.
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Menu(menuscreen::kLevel)),
              "Level: " + std::to_string(LevelFor(0).level));
    EXPECT_TRUE(Visible(Gate(agescreen::kOk)));
    EXPECT_FALSE(AdMobAds::ads);
    // The training control of the menu waits for the age; the gate has its own.
    EXPECT_FALSE(Visible(Menu(menuscreen::kTraining)));
    EXPECT_TRUE(Visible(Gate(agescreen::kTraining)));

    Frames(60);  // past the menu's first-second cover
    auto* slider = world->Find(Gate(agescreen::kYears))->GetComponent<sk::Slider>();
    slider->SetValue(2008.4f);
    Frames(1);
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Gate(agescreen::kYear)), "2008");
    ASSERT_TRUE(Click(Gate(agescreen::kOk)));
    EXPECT_EQ(gm->userAge, 12);
    EXPECT_TRUE(AdMobAds::ads);
    EXPECT_EQ(world->Find("AgeGate"), nullptr);
    EXPECT_TRUE(Visible(Menu(menuscreen::kTraining)));
    PlayerData saved;
    ASSERT_EQ(SaveFile::Read(SavePath(), saved), SaveReadResult::Ok);
    EXPECT_TRUE(saved.ageGeted);
    EXPECT_EQ(saved.userAge, 12);
    // Now the menu's own training control opens the training ground.
    ASSERT_TRUE(Click(Menu(menuscreen::kTraining)));
    Frames(62);
    EXPECT_EQ(world->activeScene(), SceneIndex(Scene::Training));
}

TEST_F(MenuSceneTest, ASavedAgeBringsTheAdvertisingObjectInsteadOfTheGateOnEveryVisit) {
    PlayerData record;
    record.ageGeted = true;
    record.userAge = 30;
    record.cash = 777;
    record.gem = 12;
    record.level = 3;
    WriteSave(record);
    Launch();
    EXPECT_FALSE(gm->firstTime);
    EXPECT_EQ(gm->cash, 777);
    EXPECT_EQ(world->Find("AgeGate"), nullptr);
    ASSERT_TRUE(AdMobAds::ads);
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Menu(menuscreen::kLevel)), "Level: 3");
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Menu(menuscreen::kGems)), "12 gems");
    AdMobAds* first = AdMobAds::ads.get();
    // Back to the menu: the scene's second session state and advertising object both go.
    world->LoadScene(SceneIndex(Scene::MainMenu));
    Frames(3);
    EXPECT_EQ(GameManager::manager.get(), gm);
    EXPECT_EQ(AdMobAds::ads.get(), first);
    EXPECT_EQ(sk::FindObjectsOfType<AdMobAds>().size(), 1u);
    EXPECT_EQ(sk::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(world->Find("AgeGate"), nullptr);
}

TEST_F(MenuSceneTest, AfterATitleTheMenuOpensOnTheChampionsListUntilClosed) {
    PlayerData record;
    record.ageGeted = true;
    record.championed = true;
    record.champions = IntGrid(kTeamCount, 1);
    record.champions.At(5, 0) = 2;  // Croatia twice
    record.champions.At(9, 0) = 1;  // Finland once
    WriteSave(record);
    Launch();
    Frames(60);
    sk::UiDriver ui(*world);
    ASSERT_TRUE(Visible(Menu("Champions/Card/Close")));
    const auto* list = world->Find(Menu("Champions"))->GetComponent<Champions>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->filledLines(), 2);
    EXPECT_EQ(ui.TextOf(Menu("Champions/Card/Rows/Row1/Name")), "Croatia");
    EXPECT_EQ(ui.TextOf(Menu("Champions/Card/Rows/Row1/Count")), "2");
    EXPECT_EQ(ui.TextOf(Menu("Champions/Card/Rows/Row2/Name")), "Finland");
    ASSERT_TRUE(Click(Menu("Champions/Card/Close")));
    EXPECT_FALSE(Visible(Menu("Champions/Card/Close")));
    EXPECT_TRUE(Visible(Menu(menuscreen::kNewTournament)));
}

TEST_F(MenuSceneTest, ASaveWithoutTheAgeAsksForItAgainAndIsNotRewritten) {
    PlayerData record;
    record.ageGeted = false;
    record.cash = 321;
    WriteSave(record);
    const std::string before = SaveBytes();
    Launch();
    EXPECT_FALSE(gm->firstTime);
    EXPECT_EQ(gm->cash, 321);
    EXPECT_TRUE(Visible(Gate(agescreen::kOk)));
    EXPECT_FALSE(AdMobAds::ads);
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(MenuSceneTest, ADamagedSaveIsSetAsideAndToldAndTheMenuRunsOnDefaults) {
    {
        std::ofstream out(SavePath(), std::ios::binary);
        out << "not a save at all";
    }
    const std::string before = SaveBytes();
    Launch();
    EXPECT_FALSE(gm->firstTime);
    EXPECT_EQ(gm->cash, GameManager().cash);
    EXPECT_FALSE(AdMobAds::ads);
    EXPECT_EQ(world->Find("AgeGate"), nullptr);
    // The damaged file is kept beside the save, byte for byte, and the player is told.
    fs::path copy;
    for (const auto& entry : fs::directory_iterator(data.Path()))
        if (entry.path().filename().string().starts_with("playerInfo.dat.unreadable-"))
            copy = entry.path();
    ASSERT_FALSE(copy.empty());
    {
        std::ifstream in(copy, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    }
    EXPECT_NE(notices->showing().find("could not be read"), std::string::npos)
        << notices->showing();
    Frames(60);
    EXPECT_TRUE(Visible(Menu(menuscreen::kNewTournament)));
    // The next save starts a new file; the copy stays.
    gm->Save();
    PlayerData saved;
    EXPECT_EQ(SaveFile::Read(SavePath(), saved), SaveReadResult::Ok);
    EXPECT_TRUE(fs::exists(copy));
}

TEST_F(MenuSceneTest, ANewTournamentWithAChosenTeamOpensTheHubWithTheStartingMoney) {
    PlayerData record;
    record.ageGeted = true;
    record.userAge = 20;
    record.level = 4;
    WriteSave(record);
    Launch();
    Frames(60);
    // The grid's flags are drawn when it first opens, not with the menu.
    const auto* flag = world->Find("MenuCanvas")
                           ->Find("TeamChoice/" + TeamCell(9) + "/Button/Flag")
                           ->GetComponent<sk::Image>();
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->sprite.empty());
    ASSERT_TRUE(Click(Menu(menuscreen::kNewTournament)));
    EXPECT_FALSE(flag->sprite.empty());
    // Team 1 comes pre-selected; Serbia (28, level 4) is locked until bought.
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Menu("TeamChoice/" + teamscreen::kName)),
              content().teams.records[1].flagName);
    EXPECT_FALSE(Visible(Menu("TeamChoice/" + TeamCell(28) + "/Button")));
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Menu("TeamChoice/" + TeamCell(28) + "/Locked/Need")),
              "30 GEMS");
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Menu("TeamChoice/" + TeamCell(2) + "/Locked/Need")),
              "LEVEL 10");
    ASSERT_TRUE(Click(Menu("TeamChoice/" + TeamCell(9) + "/Button")));  // Finland, free
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Menu("TeamChoice/" + teamscreen::kName)), "Finland");
    ASSERT_TRUE(Click(Menu("TeamChoice/" + teamscreen::kStart)));
    EXPECT_EQ(gm->selectedCountry, 9);
    EXPECT_EQ(gm->cash, 500);
    EXPECT_TRUE(gm->continueTour);
    EXPECT_NE(world->Find("Loading"), nullptr);
    Frames(62);
    EXPECT_EQ(world->activeScene(), SceneIndex(Scene::CareerHub));
}

// The team choice asks for the player's name, filled with the one the session holds (or
// "PLAYER" before any); the start control gives it, trimmed, and the hub shows it.
TEST_F(MenuSceneTest, TheNameOnTheTeamChoiceBecomesThePlayersNameOnTheHub) {
    struct Case {
        const char* saved;
        const char* shown;  // in the field when the team choice opens
        std::string typed;
        const char* given;
    };
    const std::string erase(8, sk::InputSystem::kBackspace);
    const Case cases[] = {
        {"", "PLAYER", "", "PLAYER"},
        {"Mira", "Mira", erase + "  Jo Lee ", "Jo Lee"},
        {"Mira", "Mira", erase + "   ", "PLAYER"},  // a blank name is no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PlayerData record;
        record.ageGeted = true;
        record.userAge = 20;
        if (*c.saved) record.teamName = c.saved;
        WriteSave(record);
        Launch();
        Frames(60);
        ASSERT_TRUE(Click(Menu(menuscreen::kNewTournament)));
        const std::string field = Menu("TeamChoice/" + teamscreen::kPlayerName);
        EXPECT_EQ(sk::UiDriver(*world).TextOf(field), c.shown);
        if (!c.typed.empty()) {
            ASSERT_TRUE(Click(field));
            world->GetSystem<sk::InputSystem>().Type(c.typed);
            Frames(1);
        }
        ASSERT_TRUE(Click(Menu("TeamChoice/" + teamscreen::kStart)));
        EXPECT_EQ(gm->teamName, c.given);
        Frames(62);
        ASSERT_EQ(world->activeScene(), SceneIndex(Scene::CareerHub));
        EXPECT_EQ(sk::UiDriver(*world).TextOf("Hub/" + hub_screen::kTeamName), c.given);
        world.reset();
        GameManager::manager.reset();
        AdMobAds::ads.reset();
    }
}

TEST_F(MenuSceneTest, ATeamBoughtInTheShopLeavesTheShopAndOpensOnTheChoiceScreen) {
    PlayerData record;
    record.ageGeted = true;
    record.level = 4;
    record.gem = 40;
    WriteSave(record);
    Launch();
    Frames(60);
    ASSERT_TRUE(Click(Menu(menuscreen::kShop)));
    const std::string serbia = Menu("Shop/" + TeamCell(28) + "/Button");
    ASSERT_TRUE(Visible(serbia));
    ASSERT_TRUE(Click(serbia));
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Menu("Shop/" + shopscreen::kName)), "Serbia");
    ASSERT_TRUE(Click(Menu("Shop/" + shopscreen::kBuy)));
    EXPECT_EQ(gm->gem, 10);
    EXPECT_TRUE(gm->buyedFlags[28]);
    EXPECT_FALSE(Visible(serbia));
    // Not enough gems left for the next team at this level.
    ASSERT_TRUE(Click(Menu("Shop/" + TeamCell(33) + "/Button")));  // Turkey, 30 gems
    ASSERT_TRUE(Click(Menu("Shop/" + shopscreen::kBuy)));
    EXPECT_EQ(sk::UiDriver(*world).TextOf(Menu("Shop/" + shopscreen::kName)), "Not enough gems");
    EXPECT_EQ(gm->gem, 10);
    ASSERT_TRUE(Click(Menu("Shop/" + shopscreen::kBack)));
    ASSERT_TRUE(Click(Menu(menuscreen::kNewTournament)));
    EXPECT_TRUE(Visible(Menu("TeamChoice/" + TeamCell(28) + "/Button")));
}

TEST_F(MenuSceneTest, TheLinksOpenTheirPagesAndQuitEndsTheRun) {
    PlayerData record;
    record.ageGeted = true;
    WriteSave(record);
    Launch();
    Frames(60);
    sk::Browser::ClearRecord();
    ASSERT_TRUE(Click(Menu(menuscreen::kVideos)));
    ASSERT_TRUE(Click(Menu(menuscreen::kSocial)));
    EXPECT_EQ(sk::Browser::openCount(), 2);
    EXPECT_FALSE(sk::Device::quitRequested());
    ASSERT_TRUE(Click(Menu(menuscreen::kQuit)));
    EXPECT_TRUE(sk::Device::quitRequested());
}

// The settings panel's graphics row: the level in force is lit alone, takes effect at once and
// is kept in the preferences file for the next start.
TEST_F(MenuSceneTest, TheGraphicsRowSetsTheQualityLevelAndKeepsIt) {
    using Level = sk::RenderQuality::Level;
    struct BackToHigh {
        ~BackToHigh() { sk::RenderQuality::SetCurrent(sk::RenderQuality::For(Level::High)); }
    } restore;
    PlayerData record;
    record.ageGeted = true;
    WriteSave(record);
    Launch();
    Frames(60);  // past the menu's first-second cover
    ASSERT_TRUE(Click(Menu(menuscreen::kSettings)));
    const std::string lits[] = {settingsscreen::kQualityLowLit, settingsscreen::kQualityMediumLit,
                                settingsscreen::kQualityHighLit};
    const auto lit = [&](int i) {
        return world->Find(Menu("Settings/" + lits[i]))->GetComponent<sk::Image>()->enabled();
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lit(i), i == 2) << lits[i];  // high until chosen
    struct Step {
        std::string control;
        Level level;
    };
    const Step steps[] = {{settingsscreen::kQualityLow, Level::Low},
                          {settingsscreen::kQualityMedium, Level::Medium},
                          {settingsscreen::kQualityHigh, Level::High}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.control);
        ASSERT_TRUE(Click(Menu("Settings/" + s.control)));
        EXPECT_EQ(sk::CurrentQualityLevel(), s.level);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lit(i), i == static_cast<int>(s.level)) << lits[i];
        const sk::Preferences kept =
            sk::Preferences::Load(data / std::string(sk::Preferences::kFileName));
        EXPECT_EQ(kept.Text(sk::kQualityKey), std::string(sk::QualityLevelName(s.level)));
    }
}

}  // namespace
