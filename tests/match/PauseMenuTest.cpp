#include <gtest/gtest.h>

#include <memory>

#include "match/HudIO.hpp"
#include "match/PauseMenu.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/match/HudBuilder.hpp"
#include "tools/SessionFixture.hpp"
#include "tools/ShippedScreens.hpp"

namespace {

// The shipped HUD driven through the real keys and pointer.
class PauseMenuTest : public SessionFixture {
  protected:
    HudIO* hud = nullptr;
    std::unique_ptr<sk::UiDriver> driver;
    int built[2] = {0, 0};

    void SetUp() override {
        SessionFixture::SetUp();
        for (int n = 0; n < 2; ++n) world->RegisterScene(n, [this, n](sk::World&) { ++built[n]; });
        hud = &scenes::BuildMatchHud(*world, ShippedScreens());
        driver = std::make_unique<sk::UiDriver>(*world);
        hud->AwakeMatch();
        Frames(1);
    }
    void TearDown() override {
        sk::Time::timeScale = 1.f;
        SessionFixture::TearDown();
    }
    void Press(sk::KeyCode key) {
        world->GetSystem<sk::InputSystem>().PressKey(key);
        Frames(1);
    }
    bool Shown(const char* path) const { return driver->IsVisible(path); }
};

TEST_F(PauseMenuTest, EscStopsTheGameAndResumingRestoresTheChosenSpeed) {
    enum class Resume { Esc, Button };
    for (Resume how : {Resume::Esc, Resume::Button}) {
        SCOPED_TRACE(how == Resume::Esc ? "Esc" : "button");
        sk::Time::timeScale = 3.f;
        hud->ShooterTimer();
        Press(sk::KeyCode::Escape);
        EXPECT_EQ(sk::Time::timeScale, 0.f);
        EXPECT_TRUE(Shown("HUD/Pause/Card"));
        const float kickTimer = hud->timer;
        Frames(50);  // a second of frames: the kick timer must not run out behind the panel
        EXPECT_EQ(hud->timer, kickTimer);
        EXPECT_TRUE(hud->timerRunning());

        if (how == Resume::Esc)
            Press(sk::KeyCode::Escape);
        else
            ASSERT_TRUE(driver->Click("HUD/Pause/Card/ResumeButton"));
        Frames(2);  // the press, then the release that clicks
        EXPECT_EQ(sk::Time::timeScale, 3.f);
        EXPECT_FALSE(Shown("HUD/Pause"));
        EXPECT_FALSE(gm->eliminated);
    }
    // With the end panel up the match is decided: Esc no longer pauses it.
    hud->MatchEnd();
    Press(sk::KeyCode::Escape);
    EXPECT_EQ(sk::Time::timeScale, 3.f);
    EXPECT_FALSE(Shown("HUD/Pause"));
}

// Leaving from the pause panel is the end panel's exit: back to the menu at normal
// speed with the tournament abandoned.
TEST_F(PauseMenuTest, LeavingTheMatchAbandonsTheTournament) {
    sk::Time::timeScale = 2.f;
    Press(sk::KeyCode::Escape);
    ASSERT_TRUE(driver->Click("HUD/Pause/Card/LeaveButton"));
    Frames(2);
    EXPECT_TRUE(gm->eliminated);
    EXPECT_EQ(sk::Time::timeScale, 1.f);
    Frames(60);
    EXPECT_EQ(built[0], 1);
    EXPECT_EQ(built[1], 0);
}

TEST_F(PauseMenuTest, F1ShowsTheControlsAndF1OrEscHidesThem) {
    sk::Time::timeScale = 2.f;
    for (sk::KeyCode hide : {sk::KeyCode::F1, sk::KeyCode::Escape}) {
        Press(sk::KeyCode::F1);
        EXPECT_TRUE(Shown("HUD/Help"));
        Press(hide);
        EXPECT_FALSE(Shown("HUD/Help"));
        // Esc that closes the help does not also pause.
        EXPECT_FALSE(Shown("HUD/Pause"));
        EXPECT_EQ(sk::Time::timeScale, 2.f);
    }
    // Over the pause panel too, and Esc then closes the help before the pause.
    Press(sk::KeyCode::Escape);
    Press(sk::KeyCode::F1);
    EXPECT_TRUE(Shown("HUD/Help"));
    Press(sk::KeyCode::Escape);
    EXPECT_FALSE(Shown("HUD/Help"));
    EXPECT_TRUE(Shown("HUD/Pause"));
    Press(sk::KeyCode::Escape);
    EXPECT_FALSE(Shown("HUD/Pause"));
    EXPECT_EQ(sk::Time::timeScale, 2.f);
}

}  // namespace
