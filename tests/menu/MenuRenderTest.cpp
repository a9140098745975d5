#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "career/AdMobAds.hpp"
#include "match/FramePixels.hpp"
#include "menu/MenuSceneFixture.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/OffscreenGl.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/LoadingOverlay.hpp"
#include "scenes/menu/MenuScreens.hpp"

namespace {

using frame_pixels::Difference;
using sk::Color;
using namespace scenes;

// The menu scene and what shows over it, drawn through the game's renderer on SDL's offscreen
// driver at 1280 x 720; the pictures go to the build's screenshots folder.
class MenuRender : public MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        std::string error;
        if (!screen_.Open(1280, 720, error)) GTEST_SKIP() << "no OpenGL context: " << error;
        drawn = true;
    }
    void TearDown() override {
        screen_.Close();
        MenuSceneTest::TearDown();
    }
    std::unique_ptr<sk::Texture> Frame(const std::string& name = {}) {
        return screen_.Frame(*world, name);
    }
    // The screen rectangle (pixels, bottom-left origin) of a UI element.
    sk::Rect ScreenRect(const std::string& path) {
        sk::GameObject* o = world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        const sk::Rect r = o->GetComponent<sk::RectTransform>()->canvasRect();
        const sk::Canvas& canvas = *o->GetComponentInParent<sk::Canvas>();
        const sk::Vector2 lo = sk::UiDriver::CanvasToScreen(canvas, r.min());
        const sk::Vector2 hi = sk::UiDriver::CanvasToScreen(canvas, r.max());
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // The face colour of a button beside its caption matches its authored colour.
    void ExpectFace(const sk::Texture& frame, const std::string& path) {
        const sk::Rect r = ScreenRect(path);
        const Color got =
            frame.GetPixel(static_cast<int>(r.x + 12.f), static_cast<int>(r.y + r.height / 2.f));
        const Color want = world->Find(path)->GetComponent<sk::Image>()->color;
        EXPECT_LT(Difference(got, want), 0.08f) << path;
    }
    // Spread of brightness over a region: a flat colour has none, a stadium a lot.
    static float BrightnessSpread(const sk::Texture& frame, int x0, int y0, int x1, int y1) {
        double sum = 0, sq = 0;
        int n = 0;
        for (int y = y0; y < y1; y += 3)
            for (int x = x0; x < x1; x += 3) {
                const Color c = frame.GetPixel(x, y);
                const double l = (c.r + c.g + c.b) / 3.0;
                sum += l;
                sq += l * l;
                ++n;
            }
        const double mean = sum / n;
        return static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
    }

    OffscreenScreen screen_;
};

TEST_F(MenuRender, TheMenuItsPanelsAndPromptsOverTheStadium) {
    // A player at level 3 with a few gems, and no age given yet.
    PlayerData record;
    record.level = 3;
    record.gem = 25;
    WriteSave(record);
    Launch();
    Frames(70);
    {
        SCOPED_TRACE("age gate");
        auto gate = Frame("menu_age_gate");
        ExpectFace(*gate, Gate(agescreen::kOk));
    }
    ASSERT_TRUE(Click(Gate(agescreen::kOk)));
    {
        SCOPED_TRACE("main menu");
        auto menu = Frame("menu_main");
        // The stadium behind the menu, not a flat colour: the right half is full of detail.
        EXPECT_GT(BrightnessSpread(*menu, 700, 100, 1260, 620), 0.08f);
        ExpectFace(*menu, Menu(menuscreen::kNewTournament));
        ExpectFace(*menu, Menu(menuscreen::kQuit));
    }
    ASSERT_TRUE(Click(Menu(menuscreen::kNewTournament)));
    {
        SCOPED_TRACE("team choice");
        auto teams = Frame("menu_team_choice");
        // An open team's flag is drawn bright, a locked one's dimmed: the brightest pixel of
        // Finland's white field against that of Belgium's yellow band.
        const auto flagLight = [&](int team, const char* part) {
            const sk::Rect r = ScreenRect(Menu("TeamChoice/" + TeamCell(team) + part));
            float light = 0.f;
            for (int y = static_cast<int>(r.y) + 4; y < static_cast<int>(r.y + r.height) - 4;
                 y += 3)
                for (int x = static_cast<int>(r.x) + 4; x < static_cast<int>(r.x + r.width) - 4;
                     x += 3) {
                    const Color c = teams->GetPixel(x, y);
                    light = std::max(light, (c.r + c.g + c.b) / 3.f);
                }
            return light;
        };
        EXPECT_GT(flagLight(9, "/Button/Flag"), 0.85f);
        EXPECT_LT(flagLight(2, "/Locked/Flag"), 0.4f);
    }
    ASSERT_TRUE(Click(Menu("TeamChoice/" + teamscreen::kBack)));
    ASSERT_TRUE(Click(Menu(menuscreen::kShop)));
    {
        SCOPED_TRACE("shop");
        auto shop = Frame("menu_shop");
        ExpectFace(*shop, Menu("Shop/" + shopscreen::kBuy));
    }
    ASSERT_TRUE(Click(Menu("Shop/" + shopscreen::kBack)));
    ASSERT_TRUE(Click(Menu(menuscreen::kSettings)));
    {
        SCOPED_TRACE("settings");
        // Music on: the ON switch is lit; switched off, the OFF one is, from the next frame.
        auto on = Frame("menu_settings");
        ExpectFace(*on, Menu("Settings/" + settingsscreen::kMusicOnLit));
        ASSERT_TRUE(Click(Menu("Settings/" + settingsscreen::kMusicOff)));
        auto off = Frame();
        ExpectFace(*off, Menu("Settings/" + settingsscreen::kMusicOffLit));
        EXPECT_FALSE(gm->soundOn);
        ASSERT_TRUE(Click(Menu("Settings/" + settingsscreen::kClose)));
    }

    {
        SCOPED_TRACE("rating prompt");
        world->BeginBuild();
        world->Instantiate(content().rateUs);
        world->EndBuild();
        Frames(1);
        auto prompt = Frame("rating_prompt");
        ExpectFace(*prompt, "RateUs/" + ratescreen::kRate);
        ASSERT_TRUE(Click("RateUs/" + ratescreen::kLater));
        EXPECT_EQ(world->Find("RateUs"), nullptr);
    }
    {
        SCOPED_TRACE("advertisement");
        ASSERT_TRUE(AdMobAds::ads);
        Frames(40);  // the slots load
        AdMobAds::ads->ShowRewardedAd(1);
        Frames(60);
        auto card = Frame("ad_card_rewarded");
        ExpectFace(*card, "AdCard/Close");
        // The card covers the whole menu.
        EXPECT_LT(BrightnessSpread(*card, 20, 20, 200, 200), 0.02f);
        ASSERT_TRUE(Click("AdCard/Close"));
    }
    {
        SCOPED_TRACE("loading overlay");
        gm->LoadLevel(Scene::CareerHub);
        Frames(2);
        auto first = Frame("loading_overlay");
        Frames(30);
        auto later = Frame();
        // The ball turns: its picture changes while the cover around it does not.
        const sk::Rect ball = ScreenRect("Loading/" + loading::kBall);
        float turned = 0.f;
        for (int dy = -30; dy <= 30; dy += 6)
            for (int dx = -30; dx <= 30; dx += 6) {
                const int x = static_cast<int>(ball.x + ball.width / 2.f) + dx;
                const int y = static_cast<int>(ball.y + ball.height / 2.f) + dy;
                turned = std::max(turned, Difference(first->GetPixel(x, y), later->GetPixel(x, y)));
            }
        EXPECT_GT(turned, 0.5f);
        EXPECT_LT(Difference(first->GetPixel(30, 30), later->GetPixel(30, 30)), 0.02f);
    }
}

}  // namespace
