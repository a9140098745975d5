#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/HudIO.hpp"
#include "match/MatchAwake.hpp"
#include "match/MatchScript.hpp"
#include "match/ScoreManager.hpp"
#include "mechanics/KeeperButs.hpp"
#include "mechanics/PowerButton.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/match/HudBuilder.hpp"
#include "scenes/match/MatchLayers.hpp"
#include "tools/SessionFixture.hpp"
#include "tools/ShippedScreens.hpp"

namespace {

class HudBuilderTest : public SessionFixture {
  protected:
    HudIO* hud = nullptr;
    sk::GameObject* root = nullptr;
    std::unique_ptr<sk::UiDriver> driver;

    void SetUp() override {
        SessionFixture::SetUp();
        hud = &scenes::BuildMatchHud(*world, ShippedScreens());
        root = &hud->gameObject();
        driver = std::make_unique<sk::UiDriver>(*world);
        Frames(1);
    }
    void TearDown() override {
        sk::Time::timeScale = 1.f;
        SessionFixture::TearDown();
    }
    sk::GameObject& At(const std::string& path) const {
        sk::GameObject* o = root->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST_F(HudBuilderTest, EveryPathOtherPartsLookUpIsThereWithItsComponent) {
    EXPECT_EQ(root->name, "HUD");
    EXPECT_NE(root->GetComponent<sk::Canvas>(), nullptr);
    EXPECT_EQ(world->FindObjectOfType<HudIO>(), hud);

    // The director takes the power button by path; the button's bar is its sibling.
    auto* power = At("Shooter/PowerButton").GetComponent<PowerButton>();
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(hud->powerButton.get(), power);
    sk::GameObject& bar = At("Shooter/PowerSlider");
    EXPECT_EQ(power->powerSlider.get(), &bar);
    auto* slider = bar.GetComponent<sk::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(power->powerSliderValue.get(), slider);
    EXPECT_FLOAT_EQ(slider->minValue(), PowerButton::kRestPower);
    EXPECT_FLOAT_EQ(slider->maxValue(), PowerButton::kMaxShown);
    ASSERT_TRUE(slider->fillRect);
    EXPECT_EQ(power->fillColor.get(), slider->fillRect->gameObject().GetComponent<sk::Image>());
    EXPECT_FALSE(power->isTra);
    // The three bands drawn beside the bar are the colours the bar tints its fill with,
    // each spanning its part of the slider's range.
    struct Band {
        const char* path;
        sk::Color color;
        float from, to;
    };
    const float range = PowerButton::kMaxShown - PowerButton::kRestPower;
    const Band bands[] = {
        {"Shooter/PowerSlider/Bands/Yellow", power->yelCol, 0.f, 1.f / range},
        {"Shooter/PowerSlider/Bands/Green", power->greenCol, 1.f / range, 4.5f / range},
        {"Shooter/PowerSlider/Bands/Red", power->redcol, 4.5f / range, 1.f},
    };
    for (const Band& b : bands) {
        sk::GameObject& o = At(b.path);
        EXPECT_TRUE(o.GetComponent<sk::Image>()->color == b.color) << b.path;
        EXPECT_FLOAT_EQ(o.GetComponent<sk::RectTransform>()->anchorMin.y, b.from) << b.path;
        EXPECT_FLOAT_EQ(o.GetComponent<sk::RectTransform>()->anchorMax.y, b.to) << b.path;
    }
    EXPECT_FALSE(power->redcol == power->greenCol);
    EXPECT_FALSE(power->greenCol == power->yelCol);

    // Ten rows per team, each with the four children the line-up panel reads.
    MatchAwake* lineUp = hud->matchAwakeScript.get();
    ASSERT_NE(lineUp, nullptr);
    EXPECT_EQ(&lineUp->gameObject(), hud->matchAwake.get());
    for (const char* team : {"MatchAwake/Team1", "MatchAwake/Team2"}) {
        const auto& rows = At(team).transform().children();
        ASSERT_EQ(rows.size(), static_cast<size_t>(kSquadShooters)) << team;
        for (sk::Transform* row : rows) {
            for (const char* cell : {"Num", "Name", "Overall"})
                EXPECT_NE(row->gameObject().Find(cell)->GetComponent<sk::Text>(), nullptr);
            EXPECT_NE(row->gameObject().Find("Selection")->GetComponent<sk::Image>(), nullptr);
        }
    }
    for (int i = 0; i < kSquadShooters; ++i) {
        sk::GameObject& row = At("MatchAwake/Team1/Row" + std::to_string(i + 1));
        EXPECT_EQ(lineUp->button[i].get(), row.GetComponent<sk::Button>()) << i;
        EXPECT_EQ(lineUp->button[i]->onClick.listenerCount(), 1u) << i;
        EXPECT_FALSE(lineUp->selection[i]->enabled()) << i;
        for (const auto* label :
             {&lineUp->nameTeam1[i], &lineUp->numTeam1[i], &lineUp->overallTeam1[i],
              &lineUp->nameTeam2[i], &lineUp->numTeam2[i], &lineUp->overallTeam2[i]})
            EXPECT_TRUE(*label) << i;
    }
    EXPECT_TRUE(lineUp->team1Name && lineUp->team2Name && lineUp->team1Icon && lineUp->team2Icon);

    // The commentator's line sits directly under the root.
    sk::GameObject& subtitle = At("Subtitle");
    EXPECT_EQ(subtitle.transform().parent(), &root->transform());
    EXPECT_NE(subtitle.GetComponent<sk::Text>(), nullptr);

    // The HUD's animator carries the bool the fade is driven by.
    auto* anim = root->GetComponent<sk::Animator>();
    ASSERT_NE(anim, nullptr);
    const int fade = anim->controller()->FindParameter("Fade");
    ASSERT_GE(fade, 0);
    EXPECT_EQ(anim->controller()->parameters()[fade].type, sk::AnimatorParameterType::Bool);

    auto* score = hud->scores->GetComponent<ScoreManager>();
    ASSERT_NE(score, nullptr);
    for (const auto& marker : score->goalIcon) {
        ASSERT_TRUE(marker);
        EXPECT_TRUE(marker->color == sk::Color::White());
    }
    EXPECT_TRUE(score->team1ScoreText && score->team2ScoreText);
}

TEST_F(HudBuilderTest, EveryHudFieldIsWiredAndEachPanelStartsAsTheMatchNeedsIt) {
    const std::vector<std::pair<const char*, bool>> refs = {
        {"powerButton", bool(hud->powerButton)},
        {"matchAwakeScript", bool(hud->matchAwakeScript)},
        {"scores", bool(hud->scores)},
        {"matchAwake", bool(hud->matchAwake)},
        {"matchEnd", bool(hud->matchEnd)},
        {"timeOut", bool(hud->timeOut)},
        {"shooterCanvas", bool(hud->shooterCanvas)},
        {"keeperCanvas", bool(hud->keeperCanvas)},
        {"shooterTimerObj", bool(hud->shooterTimerObj)},
        {"uiObj", bool(hud->uiObj)},
        {"team1Image", bool(hud->team1Image)},
        {"team2Image", bool(hud->team2Image)},
        {"fadeImage", bool(hud->fadeImage)},
        {"matchAwakeButton", bool(hud->matchAwakeButton)},
        {"nextBut", bool(hud->nextBut)},
        {"team1Name", bool(hud->team1Name)},
        {"team2Name", bool(hud->team2Name)},
        {"team1Actor", bool(hud->team1Actor)},
        {"team2Actor", bool(hud->team2Actor)},
        {"shooterTimer", bool(hud->shooterTimer)},
        {"matchEndT", bool(hud->matchEndT)},
    };
    for (auto [name, wired] : refs) EXPECT_TRUE(wired) << name;

    EXPECT_EQ(&hud->shooterCanvas.get()->transform(), hud->powerButton->transform().parent());
    EXPECT_EQ(hud->keeperCanvas->name, "Keeper");
    auto* taps = hud->keeperCanvas->GetComponent<KeeperButs>();
    ASSERT_NE(taps, nullptr);
    EXPECT_EQ(taps->keeperLayer, scenes::layers::kKeeperTapMask);
    const std::vector<std::pair<const char*, std::pair<sk::GameObject*, bool>>> shown = {
        {"matchAwake", {hud->matchAwake.get(), true}},
        // Active from the start so the aiming control finds the power button in the scene.
        {"shooterCanvas", {hud->shooterCanvas.get(), true}},
        {"uiObj", {hud->uiObj.get(), true}},
        {"scores", {hud->scores.get(), false}},
        {"keeperCanvas", {hud->keeperCanvas.get(), false}},
        {"matchEnd", {hud->matchEnd.get(), false}},
        {"timeOut", {hud->timeOut.get(), false}},
        {"shooterTimerObj", {hud->shooterTimerObj.get(), false}},
        {"powerSlider", {hud->powerButton->powerSlider.get(), false}},
    };
    for (auto [name, state] : shown) EXPECT_EQ(state.first->activeSelf(), state.second) << name;
    EXPECT_FLOAT_EQ(hud->fadeImage->color.a, 0.f);
    EXPECT_FALSE(hud->fadeImage->raycastTarget);
    EXPECT_EQ(world->FindObjectOfType<PowerButton>(), hud->powerButton.get());
}

TEST_F(HudBuilderTest, ADirectorIsWiredBothWays) {
    // A dormant template: its director is never woken, only pointed at.
    sk::Prefab directorTemplate{"Director",
                                [](sk::GameObject& o) { o.AddComponent<MatchScript>(); }};
    MatchScript* director = directorTemplate.Get<MatchScript>();
    HudIO& second = scenes::BuildMatchHud(*world, ShippedScreens(), director);
    EXPECT_EQ(second.matchScript.get(), director);
    EXPECT_EQ(director->hudIO.get(), &second);
    EXPECT_EQ(director->scoreManager.get(), second.scores->GetComponent<ScoreManager>());
    EXPECT_EQ(second.keeperCanvas->GetComponent<KeeperButs>()->matchScript.get(), director);
}

// The controls through the real pointer routing: each click lands on its HUD operation.
TEST_F(HudBuilderTest, ControlsReachTheirOperationsAndThePreMatchPanelCoversTheRest) {
    // While aiming, a finger anywhere on the pitch must go down on the power button,
    // and the speed controls must stay above it; the pre-match panel covers both.
    const char* const playing[] = {"HUD/Shooter/PowerButton", "HUD/Scores/uiObj/TimeScale/1x",
                                   "HUD/Scores/uiObj/TimeScale/2x",
                                   "HUD/Scores/uiObj/TimeScale/3x"};
    for (const char* path : playing) EXPECT_FALSE(driver->Click(path)) << path;

    ASSERT_TRUE(driver->Click("HUD/MatchAwake/StartButton"));
    Frames(2);
    EXPECT_FALSE(hud->matchAwake->activeSelf());
    hud->ShootMode();
    Frames(1);
    for (const char* path : playing) {
        EXPECT_TRUE(driver->Click(path)) << path;
        Frames(2);
    }

    struct Case {
        const char* path;
        float timeScale;
    };
    for (const Case& c :
         {Case{"HUD/Scores/uiObj/TimeScale/3x", 3.f}, Case{"HUD/Scores/uiObj/TimeScale/2x", 2.f},
          Case{"HUD/Scores/uiObj/TimeScale/1x", 1.f}}) {
        ASSERT_TRUE(driver->Click(c.path));
        Frames(2);
        EXPECT_EQ(sk::Time::timeScale, c.timeScale) << c.path;
    }

    // Next leaves for the hub a second of game time later and keeps the speed.
    sk::Time::timeScale = 2.f;
    hud->MatchEnd();
    Frames(1);
    ASSERT_TRUE(driver->Click("HUD/MatchEnd/Card/NextButton"));
    Frames(60);
    EXPECT_EQ(world->activeScene(), 1);
    EXPECT_EQ(sk::Time::timeScale, 2.f);
}

// A charged bar fires when the finger that went down anywhere over the pitch comes
// up there too: nothing the HUD draws over the pitch may take that release, except
// a control the player meant to press instead.
TEST_F(HudBuilderTest, AChargeFiresOnReleaseAnywhereExceptOverAControl) {
    hud->AwakeMatch();
    hud->ShootMode();
    hud->ShooterTimer();
    hud->ActorNames("Left Player", "Right Keeper");
    Frames(1);
    PowerButton& power = *hud->powerButton;
    sk::InputSystem& input = world->GetSystem<sk::InputSystem>();
    struct Case {
        const char* where;
        sk::Vector2 screen;
        bool fires;
    };
    const Case cases[] = {
        {"pitch centre", {640.f, 360.f}, true},
        {"score bug", {640.f, 690.f}, true},
        {"kick markers", {600.f, 640.f}, true},
        {"kick timer", {640.f, 580.f}, true},
        {"actor names", {400.f, 570.f}, true},
        {"power bar", {1190.f, 340.f}, true},
        {"subtitle", {640.f, 50.f}, true},
        {"shooting hint", *driver->ScreenCenterOf("HUD/Shooter/Hint"), true},
        {"speed control", *driver->ScreenCenterOf("HUD/Scores/uiObj/TimeScale/2x"), false},
    };
    for (const Case& c : cases) {
        power.CloseSlider();
        power.canShoot = true;
        power.Pressed();
        input.Press(c.screen);
        Frames(2);
        input.Release();
        Frames(2);
        EXPECT_EQ(power.isShooted, c.fires) << c.where;
    }
}

TEST_F(HudBuilderTest, TheShootingHintShowsOnlyWhileThePlayerMayAim) {
    hud->AwakeMatch();
    PowerButton& power = *hud->powerButton;
    sk::InputSystem& input = world->GetSystem<sk::InputSystem>();
    const sk::GameObject& plate = At("Shooter/Hint/Plate");
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    const Step steps[] = {
        {"line-up", [] {}, false},
        {"the player's kick",
         [&] {
             hud->ShootMode();
             power.canShoot = true;
         },
         true},
        {"charging", [&] { power.Pressed(); }, false},
        {"fired",
         [&] {
             input.Press({640.f, 360.f});
             Frames(2);
             input.Release();
             Frames(2);
             EXPECT_TRUE(power.isShooted) << "the release fired";
         },
         false},
        {"aim closed, next kick",
         [&] {
             power.CloseSlider();
             power.canShoot = true;
         },
         true},
        {"keeping", [&] { hud->KeeperMode(nullptr); }, false},
    };
    for (const Step& s : steps) {
        s.act();
        Frames(2);
        EXPECT_EQ(plate.activeInHierarchy(), s.shown) << s.what;
    }
}

TEST_F(HudBuilderTest, ExitFromTheEndPanelAbandonsTheTournamentAtNormalSpeed) {
    sk::Time::timeScale = 3.f;
    hud->AwakeMatch();
    hud->MatchEnd();
    Frames(1);
    ASSERT_TRUE(driver->Click("HUD/MatchEnd/Card/ExitButton"));
    Frames(2);
    EXPECT_TRUE(gm->eliminated);
    EXPECT_EQ(sk::Time::timeScale, 1.f);
    Frames(60);
    EXPECT_EQ(world->activeScene(), 0);
}

TEST_F(HudBuilderTest, FadeEasesTheImageAfterItsDelayThroughTheAnimatorsBool) {
    constexpr float kDt = 0.02f;
    const auto alpha = [&] { return hud->fadeImage->color.a; };
    hud->Fade(true, 0.5f);
    Frames(20, kDt);  // 0.4 s: still waiting
    EXPECT_FLOAT_EQ(alpha(), 0.f);
    Frames(15, kDt);  // 0.7 s: darkening
    EXPECT_GT(alpha(), 0.05f);
    EXPECT_LT(alpha(), 0.95f);
    Frames(15, kDt);  // 1.0 s: dark
    EXPECT_FLOAT_EQ(alpha(), 1.f);

    hud->Fade(false, 0.f);
    float last = alpha();
    for (int i = 0; i < 25; ++i) {  // 0.5 s
        Frames(1, kDt);
        EXPECT_LE(alpha(), last) << i;
        last = alpha();
    }
    EXPECT_FLOAT_EQ(alpha(), 0.f);
}

TEST_F(HudBuilderTest, TheScoreBugTalksToItsHudThroughItsParents) {
    hud->ShootMode();
    Frames(1);
    auto* score = hud->scores->GetComponent<ScoreManager>();
    // Team 1 scores three, team 2 misses three: decided at the sixth kick.
    for (int pair = 0; pair < 3; ++pair) {
        score->GiveColourstoBalls(pair, true, true);
        score->GiveColourstoBalls(pair + 5, false, false);
    }
    Frames(1);
    EXPECT_EQ(hud->matchEndT->text, "You Win");
    EXPECT_FALSE(hud->uiObj->activeSelf());
    EXPECT_EQ(driver->TextOf("HUD/Scores/Bug/Board/Team1Score"), "3");
    EXPECT_EQ(driver->TextOf("HUD/Scores/Bug/Board/Team2Score"), "0");
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(score->goalIcon[i]->color.g, score->goalIcon[i]->color.r) << i;
        EXPECT_GT(score->goalIcon[i + 5]->color.r, score->goalIcon[i + 5]->color.g) << i;
    }
    EXPECT_TRUE(score->goalIcon[3]->color == sk::Color::White());
}

}  // namespace
