#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "career/LoadoutSc.hpp"
#include "career/RoundTable.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Achievements.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/SceneRegistry.hpp"
#include "scenes/hub/HubScreens.hpp"
#include "scenes/match/MatchBot.hpp"
#include "scenes/match/SquadPrefabs.hpp"
#include "scenes/tournament/TournamentScreens.hpp"
#include "state/GameManager.hpp"
#include "state/MatchResult.hpp"
#include "state/Scene.hpp"
#include "state/save/PlayerData.hpp"
#include "state/save/SaveFile.hpp"
#include "tools/TempDirectory.hpp"

namespace {

constexpr float kFrame = 0.02f;
constexpr const char* kHub = "Hub/";

// Whole tournaments from a new tournament's hub to the champion or elimination panel, through
// the real scenes and controls: the next-round control, the round's page and its OK or "Start",
// the match-day panel (the match scene played by the bot, or skipped), the manager mode at
// speed 3 and its finish control, the after-match panel's continue. Every settlement is checked
// against the rewards table, and the save file at the end against the session.
class HubTournament : public ::testing::Test {
  protected:
    enum class Ending { Champion, Eliminated };
    struct Run {
        Ending ending = Ending::Eliminated;
        int settled = 0;  // after-match panels continued
        int played = 0;   // matches played in the match scene
    };

    TempDirectory data{"hub-tournament"};
    std::unique_ptr<scenes::GameContent> content;
    std::unique_ptr<sk::World> world;
    MatchBot* bot = nullptr;

    void SetUp() override {
        sk::Storage::SetDataDirectory(data.Path());
        sk::Clock::SetFixed(sk::DateTime::FromFields(2026, 7, 1, 12, 0, 0));
        sk::AchievementService::SetCurrent(std::make_unique<sk::LocalAchievements>(
            data / "achievements.json", std::vector<sk::AchievementInfo>{}, true, std::cerr));
        std::string error;
        content = scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
        ASSERT_TRUE(content) << error;
        scenes::AddSquadPrefabs(*content);
    }
    void TearDown() override {
        world.reset();
        GameManager::manager.reset();
        sk::AchievementService::SetCurrent(nullptr);
        sk::Clock::UseSystem();
        sk::Storage::ClearDataDirectory();
        sk::Time::timeScale = 1.f;
    }

    // A new tournament with team `team`, opened as the main menu's control opens it.
    void StartTournament(int team, uint64_t seed) {
        world.reset();
        GameManager::manager.reset();
        sk::Time::Reset();
        sk::Random::Seed(seed);
        world = std::make_unique<sk::World>();
        world->GetSystem<sk::EventSystem>();
        scenes::RegisterAll(*world, *content);
        scenes::CreateSessionState(*world, *content);
        world->BeginBuild();
        sk::GameObject& o = world->Create("MatchBot");
        bot = &o.AddComponent<MatchBot>();
        bot->seed = seed;
        world->DontDestroyOnLoad(o);
        world->EndBuild();
        GameManager& gm = Session();
        gm.selectedCountry = team;
        gm.teamName = "Tester";
        gm.ageGeted = true;
        gm.isRated = true;  // no rating prompt over the end panel
        content->teamsList.ResetScores();
        gm.NewGame();
        ASSERT_TRUE(
            Until([&] { return Hub() != nullptr && !Visible(hub_panels_screen::kWait); }, 5));
    }

    GameManager& Session() { return *GameManager::manager; }
    LoadoutSc* Hub() { return world->FindObjectOfType<LoadoutSc>(); }
    sk::UiDriver Driver() { return sk::UiDriver(*world); }
    bool Visible(const std::string& path) { return Driver().IsVisible(kHub + path); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    // Steps frames until `done` holds or `seconds` of frame time have passed.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            world->Step(kFrame);
        }
        return done();
    }
    bool Click(const std::string& path) {
        if (!Driver().Click(path)) return false;
        Frames(2);
        return true;
    }
    bool ClickHub(const std::string& path) { return Click(kHub + path); }

    // The match scene, played by the bot, back to the hub with its after-match panel.
    void PlayTheMatch() {
        ASSERT_TRUE(ClickHub(match_day_screen::kPlay));
        ASSERT_TRUE(
            Until([&] { return world->activeScene() == SceneIndex(Scene::PenaltyMatch); }, 3));
        // The bot starts afresh on the new match scene, then plays it to its end panel.
        ASSERT_TRUE(Until([&] { return !bot->finished(); }, 2));
        ASSERT_TRUE(Until([&] { return bot->finished(); }, 400)) << "the match did not end";
        ASSERT_TRUE(Until([&] { return Driver().IsVisible("HUD/MatchEnd/Card/NextButton"); }, 20));
        ASSERT_TRUE(Click("HUD/MatchEnd/Card/NextButton"));
        ASSERT_TRUE(Until([&] { return world->activeScene() == SceneIndex(Scene::CareerHub); }, 5));
        // The hub's cover goes 1.5 s after it opens, over the after-match panel.
        ASSERT_TRUE(Until([&] { return !Visible(hub_panels_screen::kWait); }, 3));
    }

    // The group round: the fixtures' start, then the manager mode watched at speed 3 to its
    // finish control.
    void PlayTheGroupRound() {
        using namespace scenes;
        ASSERT_TRUE(ClickHub("Tours/Groups/" + fixtures_ui::kStart));
        ASSERT_TRUE(ClickHub("ManagerMode/" + managermode_ui::kPlay));
        ASSERT_TRUE(ClickHub("ManagerMode/" + managermode_ui::kSpeed));
        ASSERT_TRUE(
            Until([&] { return Visible("ManagerMode/" + managermode_ui::kFinished); }, 200));
        ASSERT_TRUE(ClickHub("ManagerMode/" + managermode_ui::kFinished));
        // Under the after-match panel the user's group already counts the round just played.
        const int group = content->teams.records[Session().selectedCountry].groupNum;
        const int played = Session().currentRound - 1;  // group rounds are 2 to 4
        for (int rank = 1; rank <= 4; ++rank)
            EXPECT_EQ(
                Driver().TextOf(std::string(kHub) + "Tours/Groups/" + groups_ui::kPages[group] +
                                "/Group/Teams/Team" + std::to_string(rank) + "/Scores/C1"),
                std::to_string(played))
                << "rank " << rank;
    }

    // One tournament to its end; each settlement checked as it is continued.
    Run PlayTournament(int team, uint64_t seed, bool playMatches) {
        Run run;
        StartTournament(team, seed);
        GameManager& gm = Session();
        int cash = gm.cash, gem = gm.gem, exp = gm.exp;
        for (int guard = 0; guard < 20; ++guard) {
            if (Visible(hub_panels_screen::kChampion)) {
                run.ending = Ending::Champion;
                break;
            }
            if (Visible(hub_panels_screen::kEliminated)) {
                run.ending = Ending::Eliminated;
                break;
            }
            // Balls come back with the clock, so no round waits for one.
            sk::Clock::Advance(kBallMinutes * 60);
            Frames(2);
            const int round = gm.currentRound;
            SCOPED_TRACE("round " + std::to_string(round));
            // The round's page stays open after its round (the results to look at).
            if (Hub()->tours->activeSelf()) {
                EXPECT_TRUE(ClickHub("Tours/" + tours_back_screen::kBack));
            }
            EXPECT_TRUE(ClickHub(hub_screen::kNextRound));
            EXPECT_TRUE(Until(
                [&] {
                    return Hub()->tours->activeSelf() && !Visible(hub_panels_screen::kNextRound);
                },
                5));
            if (rounds::IsGroupRound(round)) {
                PlayTheGroupRound();
            } else {
                const std::string page =
                    round <= rounds::kPlayoffsRound2 ? "Tours/Playoffs/" : "Tours/RoundOf16/";
                EXPECT_TRUE(ClickHub(page + scenes::knockout_ui::kOk));
                if (!Visible(match_day_screen::kPanel)) {
                    // No match for the user's team in this round: on without a settlement.
                    EXPECT_TRUE(gm.currentRound == round + 1 ||
                                Visible(hub_panels_screen::kEliminated));
                    continue;
                }
                if (playMatches) {
                    PlayTheMatch();
                    ++run.played;
                } else {
                    EXPECT_TRUE(ClickHub(match_day_screen::kSkip));
                }
            }
            EXPECT_TRUE(Until([&] { return Visible(after_match_screen::kPanel); }, 5));
            if (HasFailure()) return run;
            const int result = gm.matchResult;
            const bool lost = result >= MatchResult::kLost;
            const bool drew = result <= MatchResult::kDraw;
            cash += lost ? 0 : drew ? 400 : 100 * round + 100;
            gem += lost ? 0 : drew ? 2 : 2 * round + 2;
            exp += lost ? 100 : drew ? 300 : 300 * round + 500;
            EXPECT_TRUE(ClickHub(after_match_screen::kContinue));
            ++run.settled;
            EXPECT_EQ(gm.currentRound, round + 1);
            EXPECT_EQ(gm.cash, cash);
            EXPECT_EQ(gm.gem, gem);
            EXPECT_EQ(gm.exp, exp);
            if (!rounds::IsGroupRound(round) && lost) {
                EXPECT_TRUE(Visible(hub_panels_screen::kEliminated));
            }
        }
        // The save holds what the session ends on.
        PlayerData saved;
        EXPECT_EQ(SaveFile::Read(data / "playerInfo.dat", saved), SaveReadResult::Ok);
        EXPECT_EQ(saved.cash, gm.cash);
        EXPECT_EQ(saved.gem, gm.gem);
        EXPECT_EQ(saved.exp, gm.exp);
        EXPECT_EQ(saved.currentRound, gm.currentRound);
        EXPECT_FALSE(saved.continueTour);
        // Titles count over every tournament played from this save.
        if (run.ending == Ending::Champion) ++titles[static_cast<size_t>(team)];
        { EXPECT_EQ(saved.championed, titles[static_cast<size_t>(team)] > 0 || championedBefore); }
        EXPECT_EQ(saved.champions.At(team, 0), titles[static_cast<size_t>(team)]);
        championedBefore = saved.championed;
        if (run.ending == Ending::Champion) {
            EXPECT_EQ(gm.currentRound, rounds::kAfterFinal);
        }
        return run;
    }

    static constexpr int kBallMinutes = 31;
    std::array<int, 36> titles{};
    bool championedBefore = false;
};

// Every knock-out match skipped: seeded tournaments until one has ended with the title and one
// with an elimination, each checked to its end.
TEST_F(HubTournament, EverySkipToATitleAndToAnElimination) {
    bool title = false, out = false;
    for (uint64_t seed = 1; seed <= 40 && !(title && out); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A strong group team and a play-off team take turns.
        const int team = seed % 2 ? 12 : 4;
        const Run run = PlayTournament(team, seed, false);
        if (HasFailure()) return;
        (run.ending == Ending::Champion ? title : out) = true;
        // A title settles the three group rounds and the four knock-out rounds at least.
        EXPECT_GE(run.settled, run.ending == Ending::Champion ? 7 : 1);
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(out);
}

// The knock-out matches played in the match scene by the bot, to the tournament's end.
TEST_F(HubTournament, PlayedMatchesThroughTheMatchScene) {
    const Run run = PlayTournament(4, 7, true);
    EXPECT_GE(run.played, 1);
}

}  // namespace
