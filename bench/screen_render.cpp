// Frames of the menu and the career hub as the player sees them, at 1280x720 on SDL's
// offscreen driver, from the first frame of a fresh renderer on: the first frames pay for
// what is made on first use (shader variants, textures, meshes), and a player sees the
// longest frame as a stall. BM_SceneChanges goes menu -> hub -> match -> hub -> menu with one
// renderer, as a session does, and reports the longest frame of each scene.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BotMatch.hpp"
#include "bench/OffscreenFrames.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"

namespace {

constexpr int kFramesPerScreen = 240;

// A session on `scene`: the hub in the group stage with a saved game, the menu as a returning
// player sees it.
std::unique_ptr<sk::World> OpenScene(Scene scene) {
    GameManager::manager.reset();
    sk::Time::Reset();
    sk::Random::Seed(5);
    sk::Storage::SetDataDirectory(BenchDataDir());
    auto world = std::make_unique<sk::World>();
    world->GetSystem<sk::EventSystem>();
    world->GetSystem<sk::RenderSystem>();
    scenes::RegisterAll(*world, BenchContent());
    scenes::CreateSessionState(*world, BenchContent());
    GameManager& gm = *GameManager::manager;
    gm.currentRound = 3;
    gm.continueTour = true;
    gm.Save();
    world->LoadScene(SceneIndex(scene));
    return world;
}

// Frame times, ms, with where the longest one was.
struct FrameLog {
    std::vector<double> ms;

    double Longest() const { return ms.empty() ? 0. : *std::max_element(ms.begin(), ms.end()); }
    double LongestAt() const {
        return static_cast<double>(std::max_element(ms.begin(), ms.end()) - ms.begin());
    }
    double Median() const {
        if (ms.empty()) return 0.;
        std::vector<double> v = ms;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }
};

// One frame as the window's loop runs it: step, draw, wait for the pixels, swap.
double TimedFrame(sk::World& world, sk::Renderer& renderer, sk::Window& window) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Step(kBenchFrame);
    renderer.Render(world, sk::Screen::width, sk::Screen::height);
    glFinish();
    window.Swap();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void Report(benchmark::State& state, const std::string& prefix, const FrameLog& log) {
    const double median = log.Median();
    state.counters[prefix + "fps"] = median > 0. ? 1000. / median : 0.;
    state.counters[prefix + "median_ms"] = median;
    state.counters[prefix + "longest_ms"] = log.Longest();
    state.counters[prefix + "longest_at_frame"] = log.LongestAt();
}

// arg: 0 the main menu (the stadium behind its controls), 1 the career hub.
void BM_ScreenFrames(benchmark::State& state) {
    const auto window = OpenBenchWindow(state);
    if (!window) return;
    const Scene scene = state.range(0) == 0 ? Scene::MainMenu : Scene::CareerHub;
    FrameLog log;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto world = OpenScene(scene);
        sk::Renderer renderer;
        for (int frame = 0; frame < kFramesPerScreen; ++frame)
            log.ms.push_back(TimedFrame(*world, renderer, *window));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        world.reset();
        GameManager::manager.reset();
    }
    Report(state, "", log);
}
BENCHMARK(BM_ScreenFrames)
    ->ArgName("screen")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_SceneChanges(benchmark::State& state) {
    const auto window = OpenBenchWindow(state);
    if (!window) return;
    const Scene route[] = {Scene::MainMenu, Scene::CareerHub, Scene::PenaltyMatch, Scene::CareerHub,
                           Scene::MainMenu};
    FrameLog menu, hub, match;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto world = OpenScene(route[0]);
        sk::Renderer renderer;
        for (const Scene scene : route) {
            world->LoadScene(SceneIndex(scene));
            FrameLog& log = scene == Scene::MainMenu    ? menu
                            : scene == Scene::CareerHub ? hub
                                                        : match;
            for (int frame = 0; frame < kFramesPerScreen; ++frame)
                log.ms.push_back(TimedFrame(*world, renderer, *window));
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        world.reset();
        GameManager::manager.reset();
    }
    Report(state, "menu_", menu);
    Report(state, "hub_", hub);
    Report(state, "match_", match);
}
BENCHMARK(BM_SceneChanges)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The menu's stadium past its first frames with the knobs of a quality level, or with one
// knob turned down from the high level: what each buys, and the costs the first start's choice
// assumes.
struct KnobCase {
    const char* name;
    sk::RenderQuality quality;
};
std::vector<KnobCase> KnobCases() {
    using Level = sk::RenderQuality::Level;
    const sk::RenderQuality high = sk::RenderQuality::For(Level::High);
    std::vector<KnobCase> cases = {{"low", sk::RenderQuality::For(Level::Low)},
                                   {"medium", sk::RenderQuality::For(Level::Medium)},
                                   {"high", high}};
    const auto one = [&](const char* name, auto set) {
        sk::RenderQuality q = high;
        set(q);
        cases.push_back({name, q});
    };
    one("scale_0.75", [](sk::RenderQuality& q) { q.sceneScale = 0.75f; });
    one("scale_0.6", [](sk::RenderQuality& q) { q.sceneScale = 0.6f; });
    one("shadow_512", [](sk::RenderQuality& q) { q.shadowMapSize = 512; });
    one("shadow_off", [](sk::RenderQuality& q) { q.shadowMapSize = 0; });
    one("lod_0.5", [](sk::RenderQuality& q) { q.lodDistanceScale = 0.5f; });
    one("lod_0.25", [](sk::RenderQuality& q) { q.lodDistanceScale = 0.25f; });
    return cases;
}

void BM_MenuAtQuality(benchmark::State& state) {
    const auto window = OpenBenchWindow(state);
    if (!window) return;
    const KnobCase c = KnobCases().at(static_cast<size_t>(state.range(0)));
    state.SetLabel(c.name);
    sk::RenderQuality::SetCurrent(c.quality);
    FrameLog log;
    {
        auto world = OpenScene(Scene::MainMenu);
        sk::Renderer renderer;
        // Past the first uploads and the menu's first-second cover.
        for (int frame = 0; frame < 90; ++frame) TimedFrame(*world, renderer, *window);
        for (auto _ : state) log.ms.push_back(TimedFrame(*world, renderer, *window));
        state.counters["ui_redrawn_pixels"] = static_cast<double>(renderer.uiRedrawnPixels());
        world.reset();
        GameManager::manager.reset();
    }
    sk::RenderQuality::SetCurrent(sk::RenderQuality::For(sk::RenderQuality::Level::High));
    Report(state, "", log);
}
BENCHMARK(BM_MenuAtQuality)
    ->ArgName("knobs")
    ->DenseRange(0, 8)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
