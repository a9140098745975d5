#pragma once

// What the match benchmarks share: the game's content loaded once, a data
// directory of the benchmark's own, and a penalty match scene played by the
// bot from the pre-match panel on, as `--bot` plays it.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "match/MatchScript.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/SceneRegistry.hpp"
#include "scenes/match/MatchBot.hpp"
#include "scenes/match/SquadPrefabs.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"
#include "tests/tools/TempDirectory.hpp"

constexpr float kBenchFrame = 1.f / 60.f;  // s: the game's fixed frame

// Loaded once and never freed: its templates are engine objects, which must
// not be destroyed after the engine's handle table at exit.
inline scenes::GameContent& BenchContent() {
    static scenes::GameContent* content = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
        std::string error;
        auto c = scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
        if (!c) std::abort();
        scenes::AddSquadPrefabs(*c);
        return c.release();
    }();
    return *content;
}

// A data directory of its own for the session's save, removed at exit.
inline const std::filesystem::path& BenchDataDir() {
    static const TempDirectory dir{"bench"};
    return dir.Path();
}

struct BotMatch {
    std::unique_ptr<sk::World> world;
    MatchBot* bot = nullptr;
    MatchScript* director = nullptr;

    // `speed` is the HUD speed control the bot presses (1 to 3). Without the
    // bot the match waits on its pre-match panel.
    explicit BotMatch(uint64_t seed, int speed = 1, bool withBot = true) {
        GameManager::manager.reset();
        sk::Time::Reset();
        sk::Random::Seed(seed);
        sk::Storage::SetDataDirectory(BenchDataDir());
        world = std::make_unique<sk::World>();
        world->GetSystem<sk::EventSystem>();
        scenes::RegisterAll(*world, BenchContent());
        scenes::CreateSessionState(*world, BenchContent());
        if (withBot) {
            world->BeginBuild();
            sk::GameObject& o = world->Create("MatchBot");
            bot = &o.AddComponent<MatchBot>();
            bot->seed = seed;
            bot->speed = speed;
            world->DontDestroyOnLoad(o);
            world->EndBuild();
        }
        world->LoadScene(SceneIndex(Scene::PenaltyMatch));
        Step(2);
        director = sk::FindObjectOfType<MatchScript>();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(kBenchFrame);
    }
};
