#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "match/MatchScript.hpp"
#include "platform/core/Random.hpp"
#include "scenes/match/MatchBot.hpp"
#include "state/Scene.hpp"
#include "tools/ShippedSceneFixture.hpp"

// The real match scene (scene 2) as the game starts it directly: the run's
// content with its squads, a session state naming the two teams, the scene
// loaded, and the bot on a lasting object playing the user's side.
class MatchSceneTest : public ShippedSceneTest {
  protected:
    void OpenWorld() {
        OpenSession();
        if (HasFatalFailure()) return;
        world->BeginBuild();
        sk::GameObject& o = world->Create("MatchBot");
        bot = &o.AddComponent<MatchBot>();
        world->DontDestroyOnLoad(o);
        world->EndBuild();
    }

    // The match scene of team1 against team2, loaded into the test's world
    // (made on first use, with the session state and the bot on lasting
    // objects, as the game has them). A later match reloads the scene, as
    // leaving a match does.
    void StartMatch(int team1, int team2, std::uint64_t seed, std::vector<int> idleKicks = {}) {
        if (!world) OpenWorld();
        ASSERT_NE(bot, nullptr);
        sk::Time::timeScale = 1.f;
        sk::Random::Seed(seed);
        gm->playingTeam1 = team1;
        gm->playingTeam2 = team2;
        bot->seed = seed;
        bot->idleKicks = std::move(idleKicks);
        world->LoadScene(SceneIndex(Scene::PenaltyMatch));
        // The scene is built at the end of the first frame and starts in the second.
        world->Step(kFrame);
        world->Step(kFrame);
        director = sk::FindObjectOfType<MatchScript>();
        ASSERT_NE(director, nullptr);
    }

    // A whole match at the bot's speed: an hour of game time is far more than any takes.
    bool PlayToTheEnd() {
        return RunUntil([&] { return bot->finished(); }, 60 * 60 * 60 / 3);
    }

    MatchBot* bot = nullptr;
    MatchScript* director = nullptr;
};
