/*
 * Tests the live view that plays two matches side by side: how a final score becomes attacks and
 * goals on a clock, how an attack halts that clock, and how the user's controls act on it. The
 * fixture builds the view by hand and keeps it closed until OpenWith shows it and hands each match
 * its teams and score. Three tests then call Plan to swap the drawn minutes for known ones, start
 * the clocks with PlayButton and step equal frames, so minutes and frame counts can be checked.
 * Plan must follow OpenWith, because MatchStatistics fills the same lists.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "tools/SessionFixture.hpp"
#include "tournament/ManModeButtons.hpp"
#include "tournament/ManagerMode.hpp"
#include "tournament/ManagerModeCont.hpp"
#include "tournament/Matches.hpp"
#include "tournament/TeamTable.hpp"

namespace {

// The other teams in these tests are 7, 8 and 9. This number must differ from them, or both
// matches would count as the user's.
constexpr int kUser = 5;
constexpr float kDt = 0.0625f;  // frames of 1/16 s add up exactly

class ManagerModeTest : public SessionFixture {
  protected:
    TeamTable teams;
    sk::GameObject* view = nullptr;
    ManagerModeCont* cont = nullptr;
    // Index 0 is the object named Match1 and index 1 is Match2, while matchNum counts from 1.
    ManagerMode* match[2] = {};
    ManModeButtons* buts[2] = {};

    void SetUp() override {
        SessionFixture::SetUp();
        gm->selectedCountry = kUser;
        world->BeginBuild();
        sk::GameObject& hub = world->Create("Hub");
        hub.AddComponent<Matches>().teamsList = &teams.list;
        view = &hub.AddChild("ManagerMode");
        // Closed before anything is added beneath it, so that the first activation is the one in
        // OpenWith, when the references below are set.
        view->SetActive(false);
        cont = &view->AddComponent<ManagerModeCont>();
        sk::GameObject& play = view->AddChild("Play");
        cont->playBut = &play.AddComponent<sk::Button>();
        cont->playI = &play.AddChild("PlayI").AddComponent<sk::Image>();
        cont->stopI = &play.AddChild("StopI").AddComponent<sk::Image>();
        cont->finishedBut = &view->AddChild("Finished").AddComponent<sk::Button>();
        sk::GameObject& speed = view->AddChild("Speed");
        cont->spdB = &speed;
        cont->speedUp = &speed.AddChild("Up");
        cont->speedDown = &speed.AddChild("Down");
        for (int i = 0; i < 2; ++i) {
            sk::GameObject& m = view->AddChild("Match" + std::to_string(i + 1));
            ManagerMode& mm = m.AddComponent<ManagerMode>();
            mm.matchNum = i + 1;
            mm.goal = &m.AddChild("Goal");
            mm.timeText = &m.AddChild("Time").AddComponent<sk::Text>();
            mm.team1ScoreText = &m.AddChild("S1").AddComponent<sk::Text>();
            mm.team2ScoreText = &m.AddChild("S2").AddComponent<sk::Text>();
            mm.t1Name = &m.AddChild("N1").AddComponent<sk::Text>();
            mm.t2Name = &m.AddChild("N2").AddComponent<sk::Text>();
            mm.t1Goal = &m.AddChild("G1").AddComponent<sk::Image>();
            mm.t2Goal = &m.AddChild("G2").AddComponent<sk::Image>();
            // Each pair holds the address of a reference in mm and the name of its mark, so one
            // loop can build the four marks and store them through the pointer. They start hidden,
            // because the tests read an active mark as a running show.
            for (auto [ref, name] : {std::pair{&mm.t1At1, "A11"}, std::pair{&mm.t1At2, "A12"},
                                     std::pair{&mm.t2At1, "A21"}, std::pair{&mm.t2At2, "A22"}}) {
                sk::GameObject& mark = m.AddChild(name);
                mark.SetActive(false);
                *ref = &mark.AddComponent<sk::Image>();
            }
            sk::GameObject& slider = m.AddChild("Slider");
            mm.timeSlider = &slider.AddComponent<sk::Slider>();
            mm.timeSlider->SetMaxValue(90.f);
            sk::GameObject& b = m.AddChild("Buttons");
            mm.buttons = &b;
            ManModeButtons& mb = b.AddComponent<ManModeButtons>();
            // Only the fills and covers are wired here. The buttons list that Press indexes is
            // not, so it has to be filled before a test presses one.
            for (int k = 0; k < 3; ++k) {
                sk::GameObject& button = b.AddChild("Attack" + std::to_string(k));
                button.AddComponent<sk::Button>();
                sk::Image& fill = button.AddChild("Fill").AddComponent<sk::Image>();
                fill.type = sk::Image::Type::Filled;
                mb.butImage.emplace_back(&fill);
                mb.dises.emplace_back(&button.AddChild("Cover").AddComponent<sk::Image>());
            }
            match[i] = &mm;
            buts[i] = &mb;
        }
        cont->buts1 = buts[0];
        cont->buts2 = buts[1];
        world->EndBuild();
    }
    void TearDown() override {
        // The scale is static and outlives the test. The attack button test ends with it at 3,
        // which would speed up whatever runs next.
        sk::Time::timeScale = 1.f;
        SessionFixture::TearDown();
    }
    // Opens the view as the hub does: shown first, then both matches handed over.
    void OpenWith(int t1, int t2, int s1, int s2, int t3, int t4, int s3, int s4) {
        view->SetActive(true);
        match[0]->MatchStatistics(t1, t2, s1, s2);
        match[1]->MatchStatistics(t3, t4, s3, s4);
    }
    // Replaces a match's planned course by a known one.
    static void Plan(ManagerMode& m, std::vector<int> attempts1, std::vector<int> goals1,
                     std::vector<int> attempts2 = {}, std::vector<int> goals2 = {}) {
        // The counts are separate members, so they are replaced together with the lists; otherwise
        // they would keep the size of the drawn plan. The score is not touched, so the goals given
        // here should agree with the one passed to OpenWith.
        m.team1Attempts = std::move(attempts1);
        m.team1GoalMinutes = std::move(goals1);
        m.team2Attempts = std::move(attempts2);
        m.team2GoalMinutes = std::move(goals2);
        m.team1Ats = static_cast<int>(m.team1Attempts.size());
        m.team2Ats = static_cast<int>(m.team2Attempts.size());
    }
    void Frames(int n) { SessionFixture::Frames(n, kDt); }
    void Press(int b, int i) { buts[b]->buttons[i]->onClick.Invoke(); }
};

TEST_F(ManagerModeTest, OnlyTheUsersMatchSetsTheResultAndOwnsTheButtons) {
    struct Case {
        int t1, t2, s1, s2;  // the user's match, on "Match1" or "Match2"
        bool onFirst;
        int result;
    };
    // The result is seen from the user's side, wherever that team is listed: 1 for a win, 2 for a
    // defeat, 0 for a draw. A 0-1 is therefore 2 when the user's team comes first and 1 when it
    // comes second.
    const Case cases[] = {{kUser, 9, 0, 1, true, 2},
                          {9, kUser, 0, 1, false, 1},
                          {kUser, 9, 1, 1, false, 0},
                          {9, kUser, 3, 0, true, 2},
                          {kUser, 9, 4, 2, true, 1}};
    for (const Case& c : cases) {
        // Closing the view makes the next OpenWith a real opening. Since -7 is no result, a row
        // passes only if its own opening writes one.
        view->SetActive(false);
        gm->matchResult = -7;
        // The other match is a 2-0 between 8 and 9. When the user plays on Match1 it is handed
        // over last, so a result written by it would show, as in the first row, which expects 2.
        if (c.onFirst) {
            OpenWith(c.t1, c.t2, c.s1, c.s2, 8, 9, 2, 0);
        } else {
            OpenWith(8, 9, 2, 0, c.t1, c.t2, c.s1, c.s2);
        }
        EXPECT_EQ(gm->matchResult, c.result) << c.s1 << "-" << c.s2;
        EXPECT_EQ(match[0]->thisGame, c.onFirst);
        EXPECT_EQ(match[1]->thisGame, !c.onFirst);
        EXPECT_EQ(match[0]->buttons->activeSelf(), c.onFirst);
        EXPECT_EQ(match[1]->buttons->activeSelf(), !c.onFirst);
        EXPECT_EQ(cont->whichMatch, c.onFirst);
        const ManagerMode& user = *match[c.onFirst ? 0 : 1];
        // Each goal needs an attack but not the reverse, so the score is only a lower bound for
        // the attacks, while the goal minutes must equal it in number.
        EXPECT_GE(user.team1Ats, c.s1);
        EXPECT_EQ(static_cast<int>(user.team1GoalMinutes.size()), c.s1);
        EXPECT_EQ(static_cast<int>(user.team2GoalMinutes.size()), c.s2);
        EXPECT_EQ(user.t1Name->text, teams.records[c.t1].flagNameShort);
    }
}

// Attacks at 12, 40, 77 and 85 with goals at 12 and 77: a goal, a miss, a goal,
// and the attack at 85 is never shown because both goals are.
TEST_F(ManagerModeTest, AttacksShowAtTheirMinutesWhileThatClockStands) {
    OpenWith(kUser, 9, 2, 0, 8, 7, 0, 0);
    Plan(*match[0], {12, 40, 77, 85}, {12, 77});
    Plan(*match[1], {}, {});
    cont->PlayButton();
    struct Shown {
        int minute;
        bool goal;
    };
    std::vector<Shown> shows;
    bool wasShowing = false;
    int frames = 0;
    int match2EndFrame = -1;
    // The limit of 5000 frames is 312.5 s, far beyond the 101 s expected, and ends the loop if the
    // match never finishes.
    while (!cont->match1Finished && frames < 5000) {
        Frames(1);
        ++frames;
        if (cont->match2Finished && match2EndFrame < 0) match2EndFrame = frames;
        // A show is counted once, on the frame its mark turns active. The clock stands from then
        // on, so rounding it gives the attack's minute.
        const bool showing = match[0]->t1At1->gameObject().activeSelf();
        if (showing && !wasShowing)
            shows.push_back({sk::RoundHalfEven(match[0]->timeCount), false});
        // The colour is tested on each frame of a show, as the goal may be revealed after the show
        // has begun. back() is valid because an active mark has already added its entry.
        if (showing && match[0]->t1Goal->color.g > 0.7f && match[0]->t1Goal->color.r < 0.5f)
            shows.back().goal = true;
        wasShowing = showing;
    }
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0].minute, 12);
    EXPECT_TRUE(shows[0].goal);
    EXPECT_EQ(shows[1].minute, 40);
    EXPECT_FALSE(shows[1].goal);
    EXPECT_EQ(shows[2].minute, 77);
    EXPECT_TRUE(shows[2].goal);
    EXPECT_EQ(match[0]->team1Score, 2);
    EXPECT_EQ(match[0]->timeText->text, "00");
    // 90.5 minutes on the clock plus three shows of 3.5 s in which it stood.
    EXPECT_NEAR(frames * kDt, 90.5 + 3 * 3.5, 0.2);
    // The second match has no attacks and so never stands still. Its 90.5 s are 1448 frames, and
    // the tolerance is less than two frames.
    EXPECT_NEAR(match2EndFrame * kDt, 90.5, 0.1) << "the other match runs on";
    Frames(1);
    EXPECT_TRUE(cont->finishedBut->gameObject().activeSelf());
    EXPECT_FALSE(cont->playBut->gameObject().activeSelf());
    EXPECT_FALSE(cont->spdB->activeSelf());
}

TEST_F(ManagerModeTest, AnAttackAtMinuteZeroShowsAtOnceAndPauseWaitsForTheShow) {
    OpenWith(kUser, 9, 1, 0, 8, 7, 0, 0);
    Plan(*match[0], {0}, {0});
    Plan(*match[1], {}, {});
    cont->PlayButton();
    Frames(1);
    EXPECT_TRUE(match[0]->t1At1->gameObject().activeSelf());
    EXPECT_FALSE(match[0]->gameOn);
    EXPECT_TRUE(match[1]->gameOn);

    cont->PlayButton();  // refused: one clock stands for the show
    EXPECT_TRUE(match[1]->gameOn);
    EXPECT_FALSE(cont->playI->gameObject().activeSelf());

    // The show lasts 3.5 / 0.0625 = 56 frames, and one more finds the clock running again.
    Frames(3.5f / kDt + 1);
    EXPECT_TRUE(match[0]->gameOn);
    cont->PlayButton();
    EXPECT_FALSE(match[0]->gameOn);
    EXPECT_FALSE(match[1]->gameOn);
    EXPECT_TRUE(cont->playI->gameObject().activeSelf());
    const float stood = match[1]->timeCount;
    Frames(10);
    // Exact equality is right for these floats, because a stopped clock adds nothing to the value.
    EXPECT_EQ(match[1]->timeCount, stood) << "paused";
}

TEST_F(ManagerModeTest, AnAttackButtonEmptiesAndLocksTheOthersUntilRefilled) {
    OpenWith(8, 7, 0, 0, kUser, 9, 0, 0);  // the user's match is "Match2"
    Plan(*match[0], {}, {});
    Plan(*match[1], {}, {});
    ManModeButtons& b = *buts[1];
    EXPECT_FALSE(b.buttons[0]->interactable) << "usable only while the matches run";
    EXPECT_TRUE(b.dises[0]->enabled());
    cont->PlayButton();
    EXPECT_TRUE(b.buttons[0]->interactable);
    EXPECT_FALSE(b.dises[0]->enabled());
    // The pressed button empties and all three lock, but only a neighbour's cover is expected to
    // go on. The pressed button stays uncovered, which leaves its refill in view.
    Press(1, 0);
    EXPECT_EQ(b.butImage[0]->fillAmount(), 0.f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(b.buttons[i]->interactable) << i;
    EXPECT_TRUE(b.dises[1]->enabled());
    EXPECT_FALSE(b.dises[0]->enabled());

    // A full refill takes 250 running frames, so 100 of them give 100 / 250 = 0.4.
    Frames(100);
    cont->PlayButton();  // pause: the refill stops
    const float paused = b.butImage[0]->fillAmount();
    EXPECT_NEAR(paused, 0.4f, 0.01f);
    Frames(50);
    EXPECT_EQ(b.butImage[0]->fillAmount(), paused);
    EXPECT_FALSE(b.buttons[1]->interactable) << "pausing keeps a running cooldown's locks";

    cont->PlayButton();
    sk::Time::timeScale = 3.f;  // frames, not time: the speed does not shorten it
    // The 50 paused frames do not count: 100 + 148 = 248 is just short of 250, and 3 more pass it.
    // If the speed counted, 148 frames would be worth 444 and the locks would already be gone.
    Frames(148);
    EXPECT_TRUE(b.artis);
    Frames(3);
    EXPECT_FALSE(b.artis);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(b.buttons[i]->interactable) << i;
    EXPECT_FALSE(b.dises[1]->enabled());
}

TEST_F(ManagerModeTest, SpeedControlSwitchesBetweenOneAndThree) {
    OpenWith(kUser, 9, 0, 0, 8, 7, 0, 0);
    cont->PlayButton();
    EXPECT_TRUE(cont->spdB->activeSelf());
    cont->SpeedBut();
    EXPECT_EQ(sk::Time::timeScale, 3.f);
    EXPECT_TRUE(cont->speedDown->activeSelf());
    EXPECT_FALSE(cont->speedUp->activeSelf());
    cont->SpeedBut();
    EXPECT_EQ(sk::Time::timeScale, 1.f);
    EXPECT_TRUE(cont->speedUp->activeSelf());
    // The third press leaves the scale at 3, so that reopening the view has something to reset.
    cont->SpeedBut();
    view->SetActive(false);
    view->SetActive(true);
    EXPECT_EQ(sk::Time::timeScale, 1.f) << "opening the view starts at normal speed";
    EXPECT_FALSE(cont->spdB->activeSelf());

    const int played = gm->playedGames;
    cont->ShowAdv();
    EXPECT_EQ(gm->playedGames, played + 1);
}

}  // namespace
