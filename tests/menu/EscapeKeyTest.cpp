#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuSceneFixture.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/services/Device.hpp"
#include "scenes/hub/HubScreens.hpp"
#include "scenes/menu/MenuScreens.hpp"
#include "state/Scene.hpp"

namespace {

using namespace scenes;

std::string Hub(const std::string& path) {
    return "Hub/" + path;
}

// Esc from the main menu into the hub: each case opens a panel through its controls, and Esc
// closes it as its close or back control does, leaving the screen below usable. With no panel
// open Esc does nothing: the menu and the hub stay as they are.
class EscapeKeyTest : public MenuSceneTest {
  protected:
    void Esc() {
        world->GetSystem<sk::InputSystem>().PressKey(sk::KeyCode::Escape);
        Frames(2);
    }
    // From the menu to a new tournament's hub with team 9, as the player goes there.
    void ToTheHub() {
        ASSERT_TRUE(Click(Menu(menuscreen::kNewTournament)));
        ASSERT_TRUE(Click(Menu("TeamChoice/" + TeamCell(9) + "/Button")));
        ASSERT_TRUE(Click(Menu("TeamChoice/" + teamscreen::kStart)));
        Frames(62 + 100);  // the loading screen, then the hub's wait cover
        ASSERT_EQ(world->activeScene(), SceneIndex(Scene::CareerHub));
    }
};

TEST_F(EscapeKeyTest, EscClosesTheOpenPanelAsItsCloseControlDoesAndElseDoesNothing) {
    enum class From { Menu, MenuAfterATitle, Hub };  // a title opens the champions list
    struct Case {
        const char* name;
        From from;
        std::vector<std::string> open;  // controls clicked to open the panel
        std::string panel;              // what Esc must close; empty: nothing is open
        std::string below;              // a control of the screen below, usable after Esc
    };
    const std::string tournament = Menu(menuscreen::kNewTournament);
    const std::string market = Hub(hub_screen::kMarket);
    const Case cases[] = {
        {"the main menu alone", From::Menu, {}, "", tournament},
        {"the champions list", From::MenuAfterATitle, {}, Menu("Champions/Card"), tournament},
        {"settings", From::Menu, {Menu(menuscreen::kSettings)}, Menu("Settings/Card"), tournament},
        {"the shop", From::Menu, {Menu(menuscreen::kShop)}, Menu("Shop/Card"), tournament},
        {"the team choice", From::Menu, {tournament}, Menu("TeamChoice/Card"), tournament},
        {"the hub alone", From::Hub, {}, "", market},
        {"the market", From::Hub, {market}, Hub(market_screen::kPanel), market},
        {"the achievements",
         From::Hub,
         {Hub(hub_screen::kAchievements)},
         Hub(achievements_screen::kPanel),
         market},
        {"a message",
         From::Hub,
         {Hub(hub_screen::kMassage)},
         Hub(hub_panels_screen::kDialogue),
         market},
        {"the tournament pages", From::Hub, {Hub(hub_screen::kTournament)}, "Hub/Tours", market},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        GameManager::manager.reset();
        PlayerData record;
        record.ageGeted = true;
        record.level = 4;
        record.championed = c.from == From::MenuAfterATitle;
        if (record.championed) record.champions.At(5, 0) = 1;
        WriteSave(record);
        Launch();
        Frames(60);
        if (c.from == From::Hub) ToTheHub();
        for (const std::string& control : c.open) ASSERT_TRUE(Click(control)) << control;
        if (!c.panel.empty()) ASSERT_TRUE(Visible(c.panel));
        const int scene = world->activeScene();
        Esc();
        if (!c.panel.empty()) EXPECT_FALSE(Visible(c.panel));
        // A second Esc finds nothing open: it neither leaves the screen nor quits.
        Esc();
        Frames(60);
        EXPECT_EQ(world->activeScene(), scene);
        EXPECT_FALSE(sk::Device::quitRequested());
        EXPECT_TRUE(Click(c.below)) << "the screen below takes the pointer again";
    }
}

}  // namespace
