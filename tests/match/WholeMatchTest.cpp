#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/HudIO.hpp"
#include "match/MatchSceneFixture.hpp"
#include "match/ScoreManager.hpp"
#include "mechanics/BallScript.hpp"
#include "mechanics/GoalKeeperController.hpp"

namespace {

using Outcome = MatchBot::Outcome;

constexpr int kShards = 10;
constexpr int kMatchesPerShard = 10;

// Whole matches played by the bot through the real scene, ten per shard so
// ctest runs the shards side by side. Each match is checked against the
// shoot-out rule kick by kick, and watched frame by frame: every ball
// reports once, and the keeper of the kicking side waits at "GKWait" while
// the other one takes the line.
class WholeMatches : public MatchSceneTest, public ::testing::WithParamInterface<int> {
  protected:
    struct Watch {
        std::vector<int> reportsPerBall;  // kicks recorded while each ball was the current one
        int keeperChecks = 0;
    };

    // One frame's look at the match.
    void Observe(Watch& w, int& kicksSeen, sk::Ref<BallScript>& ball) {
        if (BallScript* b = director->currentBall(); b && b != ball.get()) {
            ball = b;
            w.reportsPerBall.push_back(0);
        }
        if (director->kicksTaken() > kicksSeen) {
            kicksSeen = director->kicksTaken();
            ASSERT_FALSE(w.reportsPerBall.empty());
            ++w.reportsPerBall.back();
        }
        HudIO* hud = director->hudIO.get();
        GoalKeeperController* facing = director->goalKeeperController.get();
        if (!hud || !hud->timerRunning() || !facing || director->matchFinished) return;
        // A kick is open: one keeper on the line, the other aside.
        const sk::Vector3 wait = director->gameObject().Find("GKWait")->transform().position();
        const sk::Vector3 line = director->gameObject().Find("GKCenter")->transform().position();
        for (GoalKeeperController* k : sk::FindObjectsOfType<GoalKeeperController>()) {
            const sk::Vector3 at = k->transform().position();
            const sk::Vector3 expected = k == facing ? line : wait;
            ASSERT_NEAR(at.x, expected.x, 1e-3f) << k->actorName;
            ASSERT_NEAR(at.z, expected.z, 1e-3f) << k->actorName;
            ++w.keeperChecks;
        }
    }
};

TEST_P(WholeMatches, EndByTheShootOutRuleAndWriteTheResult) {
    for (int m = 0; m < kMatchesPerShard; ++m) {
        const int seed = GetParam() * kMatchesPerShard + m;
        const int team1 = seed % kTeamCount;
        const int team2 = (seed * 7 + 5) % kTeamCount == team1 ? (team1 + 1) % kTeamCount
                                                               : (seed * 7 + 5) % kTeamCount;
        SCOPED_TRACE("seed " + std::to_string(seed) + ", teams " + std::to_string(team1) + " v " +
                     std::to_string(team2));
        std::vector<std::string> lines;
        StartMatch(team1, team2, seed);
        const int playedBefore = gm->playedGames;  // the save carries the earlier matches
        bot->print = [&](const std::string& line) { lines.push_back(line); };

        Watch w;
        int kicksSeen = 0;
        sk::Ref<BallScript> ball;
        const bool done = RunUntil(
            [&] {
                Observe(w, kicksSeen, ball);
                return bot->finished();
            },
            60 * 60 * 20);
        ASSERT_TRUE(done) << "after " << bot->kicks().size() << " kicks";
        ASSERT_FALSE(HasFatalFailure());

        // Kick by kick: teams alternate from team 1, the score follows the
        // goals, and no earlier kick could have decided the match.
        const auto& kicks = bot->kicks();
        ASSERT_GE(kicks.size(), 6u);
        ASSERT_LE(kicks.size(), static_cast<size_t>(ScoreManager::kKickCap));
        int t1 = 0, t2 = 0;
        for (size_t i = 0; i < kicks.size(); ++i) {
            const MatchBot::Kick& k = kicks[i];
            EXPECT_EQ(k.number, static_cast<int>(i) + 1);
            EXPECT_EQ(k.team1, i % 2 == 0) << lines[i];
            (k.team1 ? t1 : t2) += k.outcome == Outcome::Goal;
            EXPECT_EQ(k.team1Goals, t1) << lines[i];
            EXPECT_EQ(k.team2Goals, t2) << lines[i];
            if (i + 1 < kicks.size()) {
                EXPECT_EQ(ScoreManager::Decide(k.number, t1, t2), 0) << lines[i];
            }
        }
        const int decision = ScoreManager::Decide(static_cast<int>(kicks.size()), t1, t2);
        const bool capped = decision == 0 && kicks.size() == ScoreManager::kKickCap;
        ASSERT_TRUE(decision != 0 || capped) << lines.back();
        const bool team1Won = decision > 0 || capped;

        EXPECT_EQ(gm->matchResult, team1Won ? 1 : 2);
        EXPECT_EQ(gm->playedGames, playedBefore + 1);
        EXPECT_TRUE(gm->afterGame);
        EXPECT_TRUE(director->hudIO->matchEnd->activeSelf()) << "the end panel opened";
        ASSERT_EQ(lines.size(), kicks.size() + 2);
        EXPECT_EQ(lines[kicks.size()], std::string("result ") + (team1Won ? "win " : "lose ") +
                                           std::to_string(t1) + "-" + std::to_string(t2) +
                                           " kicks " + std::to_string(kicks.size()));
        EXPECT_EQ(lines.back(), MatchBot::HashLine(kicks, t1, t2));

        // One ball per kick, each reporting once (a time-out's ball never does).
        EXPECT_EQ(w.reportsPerBall, std::vector<int>(kicks.size(), 1));
        EXPECT_GT(w.keeperChecks, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, WholeMatches, ::testing::Range(0, kShards));

}  // namespace
