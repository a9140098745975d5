#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "match/FakeSquad.hpp"
#include "match/HudIO.hpp"
#include "match/PauseMenu.hpp"
#include "match/ScoreManager.hpp"
#include "mechanics/PowerButton.hpp"
#include "platform/render/OffscreenGl.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/match/HudBuilder.hpp"
#include "state/TeamDataLoader.hpp"
#include "tools/ShippedScreens.hpp"
#include "tools/ShippedTeams.hpp"

namespace {

using sk::Color;
using sk::Vector2;

constexpr Color kPitch{0.16f, 0.42f, 0.18f, 1.f};

bool Near(const Color& a, const Color& b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// The HUD over a plain pitch-green backdrop, with two real teams from the team data,
// drawn in its main states. The pictures land in screenshots/ for a look.
class HudRenderTest : public OffscreenGl {
  protected:
    std::unique_ptr<TeamAssets> teams;
    std::unique_ptr<FakeSquad> home, away;
    HudIO* hud = nullptr;
    std::unique_ptr<sk::UiDriver> driver;

    void SetUp() override {
        OffscreenGl::SetUp();
        if (IsSkipped()) return;
        auto loaded = LoadShippedTeams();
        ASSERT_TRUE(loaded.assets) << loaded.error;
        teams = std::move(loaded.assets);
        home = std::make_unique<FakeSquad>(teams->records[20]);
        away = std::make_unique<FakeSquad>(teams->records[7]);

        sk::Canvas& backdrop = sk::CreateCanvas(world, "Backdrop", 0);
        sk::RectTransform& field = sk::AddUiChild(backdrop.gameObject(), "Pitch");
        field.SetStretch();
        field.gameObject().AddComponent<sk::Image>().color = kPitch;

        hud = &scenes::BuildMatchHud(world, ShippedScreens());
        driver = std::make_unique<sk::UiDriver>(world);
        auto* team1 = world.Instantiate(home->squad).GetComponent<TeamController>();
        auto* team2 = world.Instantiate(away->squad).GetComponent<TeamController>();
        hud->MatchAwakeTeams(*team1, *team2, home->record, away->record);
        world.Step(0.02f);
    }
    // Frame pixel at the centre of a HUD element, offset by `d` pixels.
    static Color At(const sk::Texture& frame, Vector2 screen, Vector2 d = {0.f, 0.f}) {
        return frame.GetPixel(static_cast<int>(screen.x + d.x), static_cast<int>(screen.y + d.y));
    }
    Vector2 Centre(const std::string& path) const {
        auto p = driver->ScreenCenterOf(path);
        EXPECT_TRUE(p) << path;
        return p.value_or(Vector2{0.f});
    }
};

TEST_F(HudRenderTest, PreMatchShootingKeepingAndEndStates) {
    // 1. The line-ups: dark card over the pitch, the names inked in the rows.
    auto lineUps = Frame("hud_prematch");
    EXPECT_FALSE(Near(At(*lineUps, Centre("HUD/MatchAwake/Card")), kPitch));
    int inked = 0;
    const Vector2 name = Centre("HUD/MatchAwake/Team1/Row3/Name");
    const Color plate = At(*lineUps, name, {100.f, 14.f});
    for (float dx = -100.f; dx < 100.f; dx += 1.f)
        inked += !Near(At(*lineUps, name, {dx, 0.f}), plate);
    EXPECT_GT(inked, 15);

    // 2. A kick of the user: score bug, names, timer, the bar charged into the green band.
    hud->AwakeMatch();
    hud->ShootMode();
    hud->ShooterTimer();
    hud->ActorNames(home->record.squad.shooters[2].actorName, away->record.squad.keeper.actorName);
    auto* score = hud->scores->GetComponent<ScoreManager>();
    score->GiveColourstoBalls(0, true, true);
    score->GiveColourstoBalls(5, false, false);
    score->GiveColourstoBalls(1, true, true);
    PowerButton& power = *hud->powerButton;
    power.SetEnabled(false);  // hold the bar still for the picture
    power.powerSlider->SetActive(true);
    power.powerSliderValue->SetValue(6.5f);
    power.fillColor->color = power.greenCol;
    world.Step(0.02f);
    auto shooting = Frame("hud_shooting");
    const Vector2 bar = Centre("HUD/Shooter/PowerSlider/Track");
    // Fill reaches from the bottom to (6.5 - 3) / 6.5 of the track; probe below and above.
    const auto track =
        hud->powerButton->powerSlider->Find("Track")->GetComponent<sk::RectTransform>();
    const float h = track->canvasRect().height * sk::Screen::height / 720.f;
    EXPECT_TRUE(Near(At(*shooting, bar, {4.f, -0.3f * h}), power.greenCol, 0.08f));
    EXPECT_FALSE(Near(At(*shooting, bar, {4.f, 0.4f * h}), power.greenCol, 0.08f));
    for (const char* band : {"Yellow", "Green", "Red"}) {
        const std::string path = std::string("HUD/Shooter/PowerSlider/Bands/") + band;
        const Color want = world.Find(path)->GetComponent<sk::Image>()->color;
        EXPECT_TRUE(Near(At(*shooting, Centre(path)), want, 0.08f)) << band;
    }
    EXPECT_TRUE(
        Near(At(*shooting, Centre("HUD/Scores/Markers/Kick1")), score->goalIcon[0]->color, 0.08f));
    EXPECT_TRUE(
        Near(At(*shooting, Centre("HUD/Scores/Markers/Kick6")), score->goalIcon[5]->color, 0.08f));

    // 3. The computer's kick: the keeping hint, a time-out notice, a commentator's line.
    hud->KeeperMode(nullptr);
    hud->ShowTimeOut();
    world.Find("HUD/Subtitle")->GetComponent<sk::Text>()->text =
        "What a moment! The keeper has to guess now.";
    world.Step(0.02f);
    auto keeping = Frame("hud_keeping");
    // The notice's red plate, beside its text (it is translucent over the pitch).
    const Color notice = At(*keeping, Centre("HUD/TimeOut"), {-100.f, 18.f});
    EXPECT_GT(notice.r, notice.g + 0.3f);
    int subtitleInk = 0;
    const Vector2 line = Centre("HUD/Subtitle");
    for (float dx = -200.f; dx < 200.f; dx += 1.f)
        for (float dy = -20.f; dy < 20.f; dy += 2.f)
            subtitleInk += !Near(At(*keeping, line, {dx, dy}), kPitch, 0.1f);
    EXPECT_GT(subtitleInk, 200);
    EXPECT_FALSE(driver->IsVisible("HUD/Shooter/PowerSlider"));

    // 4. The end panel with the result (the bar closed with the last kick).
    power.powerSlider->SetActive(false);
    hud->ShowMatchResult(true);
    hud->MatchEnd();
    world.Step(0.02f);
    auto end = Frame("hud_end");
    int accent = 0;
    const Vector2 result = Centre("HUD/MatchEnd/Card/Result");
    for (float dx = -150.f; dx < 150.f; dx += 1.f)
        accent += Near(At(*end, result, {dx, 0.f}), hud->matchEndT->color, 0.1f);
    EXPECT_GT(accent, 20);
    // The final score is not hidden by the panel's dim: the score board and the kick markers
    // look as they did during the kicks.
    for (const char* path : {"HUD/Scores/Bug/Board", "HUD/Scores/Markers/Kick1",
                             "HUD/Scores/Markers/Kick6", "HUD/Scores/Bug/Team1Flag"}) {
        const Vector2 at = Centre(path);
        EXPECT_TRUE(Near(At(*end, at, {0.f, 8.f}), At(*shooting, at, {0.f, 8.f}))) << path;
    }
}

// Esc's pause panel and F1's controls over a kick: each card dark over the pitch with
// its words inked (the pictures land in screenshots/ for a look).
TEST_F(HudRenderTest, PausePanelAndControlsOverlay) {
    hud->AwakeMatch();
    hud->ShootMode();
    auto* pause = hud->gameObject().GetComponent<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    pause->Pause();
    world.Step(0.02f);
    auto paused = Frame("hud_pause");
    pause->Resume();
    pause->helpPanel->SetActive(true);
    world.Step(0.02f);
    auto help = Frame("hud_help");
    struct Case {
        const sk::Texture* frame;
        const char* card;
        const char* words;
    };
    for (const Case& c : {Case{paused.get(), "HUD/Pause/Card", "HUD/Pause/Card/Hint"},
                          Case{help.get(), "HUD/Help", "HUD/Help/Lines"}}) {
        EXPECT_FALSE(Near(At(*c.frame, Centre(c.card), {0.f, -50.f}), kPitch)) << c.card;
        const Vector2 words = Centre(c.words);
        const Color plate = At(*c.frame, words, {0.f, -60.f});
        int inked = 0;
        for (float dx = -200.f; dx < 200.f; dx += 1.f)
            for (float dy = -20.f; dy < 20.f; dy += 2.f)
                inked += !Near(At(*c.frame, words, {dx, dy}), plate, 0.1f);
        EXPECT_GT(inked, 100) << c.words;
    }
}

}  // namespace
