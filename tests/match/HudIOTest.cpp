/*
 * Drives the kick timer, time-out notice, exits and end panel of HudIO in a small hand-built
 * world. SetUp wires one HudIO to bare child objects; each test then calls it directly, steps
 * frames and reads labels, active flags, session state or the save file. Elapsed game time is the
 * frame count times the step and the time scale.
 */
#include <gtest/gtest.h>

#include "match/HudIO.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Text.hpp"
#include "state/save/SaveFile.hpp"
#include "tools/SessionFixture.hpp"

namespace {

class HudIOTest : public SessionFixture {
  protected:
    HudIO* hud = nullptr;
    sk::GameObject* timeOut = nullptr;
    sk::GameObject* timerObj = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        world->BeginBuild();
        sk::GameObject& o = world->Create("Hud");
        hud = &o.AddComponent<HudIO>();
        timerObj = &o.AddChild("Timer");
        hud->shooterTimerObj = timerObj;
        hud->shooterTimer = &timerObj->AddComponent<sk::Text>();
        timeOut = &o.AddChild("TimeOut");
        // The notice and the end panel start hidden, so finding either active later shows that
        // HudIO opened it.
        timeOut->SetActive(false);
        hud->timeOut = timeOut;
        sk::GameObject& end = o.AddChild("MatchEnd");
        end.SetActive(false);
        hud->matchEnd = &end;
        world->EndBuild();
        Frames(1);
    }
    // Frames of 1/16 s add up exactly, so halves stay halves.
    static constexpr float kDt = 0.0625f;
    // Calls ShooterTimer anew for each case, so the count must restart from 10 even while the
    // previous one is still running.
    std::string LabelAfter(int frames) {
        hud->ShooterTimer();
        Frames(frames, kDt);
        return hud->shooterTimer->text;
    }
};

TEST_F(HudIOTest, KickTimerLabelRoundsHalvesToEven) {
    struct Case {
        int frames;  // of 1/16 s
        const char* label;
    };
    // 0.5 s -> 9.5 -> "10"; 9.5 s -> 0.5 -> "0"; 2.5 s -> 7.5 -> "8"; 1.5 s -> 8.5 -> "8".
    const Case cases[] = {{8, "10"}, {152, "0"}, {40, "8"}, {24, "8"}, {1, "10"}, {100, "4"}};
    // The last two cases are no halves: 1 frame leaves 9.9375 s, shown as "10", and 100 frames
    // leave 3.75 s, shown as "4".
    for (const Case& c : cases) EXPECT_EQ(LabelAfter(c.frames), c.label) << c.frames << " frames";
}

TEST_F(HudIOTest, TimeOutStopsTheTimerAndShowsTheNoticeForPointEightSeconds) {
    hud->ShooterTimer();
    EXPECT_TRUE(timerObj->activeSelf());
    Frames(160, kDt);  // exactly 10 s: not over yet
    EXPECT_TRUE(hud->timerRunning());
    Frames(1, kDt);
    EXPECT_FALSE(hud->timerRunning());
    EXPECT_FALSE(timerObj->activeSelf());
    EXPECT_EQ(hud->shooterTimer->text, "0");
    EXPECT_TRUE(timeOut->activeSelf());
    Frames(12, kDt);  // 0.75 s
    EXPECT_TRUE(timeOut->activeSelf());
    Frames(1, kDt);
    EXPECT_FALSE(timeOut->activeSelf());
}

TEST_F(HudIOTest, LeavingTheMatch) {
    int built[2] = {0, 0};
    for (int n = 0; n < 2; ++n) world->RegisterScene(n, [&built, n](sk::World&) { ++built[n]; });

    sk::Time::timeScale = 3.f;
    hud->NextButton();
    Frames(20);  // 1.2 s of game time at three times speed
    EXPECT_EQ(built[1], 1);
    EXPECT_EQ(sk::Time::timeScale, 3.f) << "next keeps the faster time scale";
    EXPECT_FALSE(gm->eliminated);

    // Exiting needs a match of its own, so the fixture is rebuilt by hand: SetUp replaces hud, and
    // the scenes are registered again.
    SessionFixture::TearDown();
    SetUp();
    for (int n = 0; n < 2; ++n) world->RegisterScene(n, [&built, n](sk::World&) { ++built[n]; });
    sk::Time::timeScale = 2.f;
    hud->ExitGame();
    EXPECT_EQ(sk::Time::timeScale, 1.f);
    EXPECT_TRUE(gm->eliminated);
    // At the restored scale of 1 these frames of 0.02 s make 1.02 s.
    Frames(51);
    EXPECT_EQ(built[0], 1);
}

TEST_F(HudIOTest, EndPanelSavesThePlayedGames) {
    hud->ShowMatchResult(false);
    EXPECT_EQ(gm->matchResult, 2);
    hud->MatchEnd();
    EXPECT_TRUE(hud->matchEnd->activeSelf());
    // Reading the file back catches a count that was raised only in memory.
    PlayerData saved;
    ASSERT_EQ(SaveFile::Read(sk::Storage::PathFor(SaveFile::kFileName), saved), SaveReadResult::Ok);
    EXPECT_EQ(saved.playedGames, 1);
}

}  // namespace
