// One frame of the penalty match scene, headless: behaviours, physics steps
// (ball, goal, keepers' and shooters' colliders, the net cloth), animators
// with IK, the HUD and the sound objects, at the game's 1/60 s frame and
// normal speed, with the bot playing the user's side.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "match/HudIO.hpp"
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

namespace {

constexpr float kFrame = 1.f / 60.f;

// Loaded once and never freed: its templates are engine objects, which must
// not be destroyed after the engine's handle table at exit.
scenes::GameContent& Content() {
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
const std::filesystem::path& DataDir() {
    static const TempDirectory dir{"bench"};
    return dir.Path();
}

struct Match {
    std::unique_ptr<sk::World> world;
    MatchBot* bot = nullptr;
    MatchScript* director = nullptr;

    explicit Match(uint64_t seed) {
        GameManager::manager.reset();
        sk::Time::Reset();
        sk::Random::Seed(seed);
        sk::Storage::SetDataDirectory(DataDir());
        world = std::make_unique<sk::World>();
        world->GetSystem<sk::EventSystem>();
        scenes::RegisterAll(*world, Content());
        scenes::CreateSessionState(*world, Content());
        world->BeginBuild();
        sk::GameObject& o = world->Create("MatchBot");
        bot = &o.AddComponent<MatchBot>();
        bot->seed = seed;
        bot->speed = 1;
        world->DontDestroyOnLoad(o);
        world->EndBuild();
        world->LoadScene(SceneIndex(Scene::PenaltyMatch));
        Step(2);
        director = sk::FindObjectOfType<MatchScript>();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
};

// The line-up ceremony: both squads and keepers standing in their poses.
void BM_MatchFrameLineUp(benchmark::State& state) {
    Match m(1);
    m.bot->SetEnabled(false);  // stays on the pre-match panel
    m.Step(30);
    for (auto _ : state) m.world->Step(kFrame);
}
BENCHMARK(BM_MatchFrameLineUp)->Unit(benchmark::kMillisecond);

// The shoot-out: frames from the first kick on, through shots, saves,
// reactions and the next kicks; a finished match is replaced by a new one
// outside the timing.
void BM_MatchFrameShootOut(benchmark::State& state) {
    uint64_t seed = 1;
    auto m = std::make_unique<Match>(seed);
    auto toFirstKick = [&] {
        while (!m->director->currentBall()) m->Step(1);
    };
    toFirstKick();
    for (auto _ : state) {
        m->world->Step(kFrame);
        if (m->bot->finished()) {
            state.PauseTiming();
            m = std::make_unique<Match>(++seed);
            toFirstKick();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MatchFrameShootOut)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
