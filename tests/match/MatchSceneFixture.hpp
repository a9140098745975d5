#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/MatchScript.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/SceneRegistry.hpp"
#include "scenes/match/MatchBot.hpp"
#include "scenes/match/SquadPrefabs.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"
#include "tools/ShippedContent.hpp"
#include "tools/TempDirectory.hpp"

// The real match scene (scene 2) as the game starts it directly: the run's
// content with its squads, a session state naming the two teams, the scene
// loaded, and the bot on a lasting object playing the user's side. Frames
// are the headless run's 1/60 s.
class MatchSceneTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    static void SetUpTestSuite() { content_ = LoadShippedContent(); }
    static void TearDownTestSuite() { content_.reset(); }

    void OpenWorld() {
        // A refusal in SetUpTestSuite only skips the tests (and ctest counts them as passed).
        ASSERT_NE(content_, nullptr) << "the game's content did not load";
        GameManager::manager.reset();
        sk::Time::Reset();
        sk::Device::Reset();
        sk::Storage::SetDataDirectory(data.Path());
        world = std::make_unique<sk::World>();
        world->GetSystem<sk::EventSystem>();
        // A test that draws has the renderer's registry next, as the game's window does.
        if (drawn) world->GetSystem<sk::RenderSystem>();
        scenes::RegisterAll(*world, *content_);
        scenes::CreateSessionState(*world, *content_);
        gm = GameManager::manager.get();
        ASSERT_NE(gm, nullptr);
        world->BeginBuild();
        sk::GameObject& o = world->Create("MatchBot");
        bot = &o.AddComponent<MatchBot>();
        world->DontDestroyOnLoad(o);
        world->EndBuild();
    }

    void TearDown() override {
        world.reset();
        GameManager::manager.reset();
        sk::Storage::ClearDataDirectory();
        sk::Time::Reset();
    }

    // The match scene of team1 against team2, loaded into the test's world
    // (made on first use, with the session state and the bot on lasting
    // objects, as the game has them). A later match reloads the scene, as
    // leaving a match does.
    void StartMatch(int team1, int team2, std::uint64_t seed, std::vector<int> idleKicks = {}) {
        if (!world) OpenWorld();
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

    // Steps frames until `done` holds (true) or `maxFrames` have run (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->Step(kFrame);
        }
        return done();
    }
    // A whole match at the bot's speed: an hour of game time is far more than any takes.
    bool PlayToTheEnd() {
        return RunUntil([&] { return bot->finished(); }, 60 * 60 * 60 / 3);
    }

    static const scenes::GameContent& content() { return *content_; }

    TempDirectory data;
    bool drawn = false;  // set before the first StartMatch by a test that renders
    std::unique_ptr<sk::World> world;
    GameManager* gm = nullptr;
    MatchBot* bot = nullptr;
    MatchScript* director = nullptr;

  private:
    static inline std::unique_ptr<scenes::GameContent> content_;
};
