// One frame of the career hub scene, headless: the hub's per-frame display (team bars, money,
// gems, level, prices, the two ball timers on the local clock), the market's and the
// achievements panel's steps, the animator and the UI. The hub must stay far under a frame's
// budget: a target of 0.5 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Achievements.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/SceneRegistry.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"
#include "tests/tools/TempDirectory.hpp"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Loaded once and never freed: its templates are engine objects, which must not be destroyed
// after the engine's handle table at exit.
scenes::GameContent& Content() {
    static scenes::GameContent* content = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        auto c = scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
        if (!c) std::abort();
        return c.release();
    }();
    return *content;
}

const std::filesystem::path& DataDir() {
    static const TempDirectory dir{"bench-hub"};
    return dir.Path();
}

// A fresh session in `world`, saving into the benchmark's own directory.
void StartSession(sk::World& world) {
    GameManager::manager.reset();
    sk::Time::Reset();
    sk::Storage::SetDataDirectory(DataDir());
    world.GetSystem<sk::EventSystem>();
    scenes::RegisterAll(world, Content());
    scenes::CreateSessionState(world, Content());
}

// The hub in the group stage with one ball recharging, so both timers and every label change.
void BM_HubFrame(benchmark::State& state) {
    sk::World world;
    StartSession(world);
    GameManager& gm = *GameManager::manager;
    gm.currentRound = 3;
    gm.continueTour = true;
    gm.hak1 = true;
    gm.Save();
    world.LoadScene(SceneIndex(Scene::CareerHub));
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    GameManager::manager.reset();
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);

// Opening the hub: the scene built from its screens, wired, its sounds made, and its first
// frame; it runs while the loading cover is up, and must not stall the frame that shows it.
void BM_HubOpen(benchmark::State& state) {
    sk::World world;
    StartSession(world);
    for (auto _ : state) {
        world.LoadScene(SceneIndex(Scene::CareerHub));
        world.Step(kFrame);
    }
    GameManager::manager.reset();
}
BENCHMARK(BM_HubOpen)->Unit(benchmark::kMillisecond);

}  // namespace
