// Frame time of the match as the player sees it, at 1280x720 on SDL's
// offscreen driver, of the real match scene played by the bot: the whole
// stadium (pitch, boards, the bowl of stands with every supporter, flags,
// floodlights), the goal with its net, both squads, the ball and the HUD, lit
// by the sun with its shadow map.
// BM_MatchFrame holds one moment of each kind of view and draws it again and
// again: 0 the kick view, 1 the line-up panel over the stadium, 2 a replay,
// 3 the line-up wide shot, 4 the line-up seen along the row at chest height.
// BM_MatchAtQuality holds the same views at each quality level.
// BM_PlayedMatch draws a whole bot match instead (every camera move) and
// reports the longest frame and the median frame of each kind of view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BotMatch.hpp"
#include "bench/OffscreenFrames.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "scenes/match/MatchSound.hpp"

namespace {

// The kind of view the drawing camera gives, by its object's name.
std::string ViewKind(const sk::Camera* camera) {
    if (!camera) return "none";
    const std::string& name = camera->gameObject().name;
    if (name == "ShootCam") return "kick";
    if (name.rfind("Std", 0) == 0) return "stadium";
    if (name.rfind("Jimmy", 0) == 0) return "replay";
    return "other";
}

// The camera each view of BM_MatchFrame waits for (by name prefix), how far
// into its move the held moment is (s), and whether the bot plays: the
// shooter at the ball; the line-up panel over the stadium view, where the
// match waits for the player; a replay's middle; the end of the fly-in over
// the whole line-up; halfway along the line, the figures closest.
struct HeldView {
    const char* camera;
    float into;
    bool bot;
};
constexpr HeldView kHeldViews[] = {{"ShootCam", 2.f, true},
                                   {"StdCam", 1.f, false},
                                   {"Jimmy", 1.5f, true},
                                   {"Std1", 5.f, true},
                                   {"Std2", 2.5f, true}};

// The match of `view` held at its moment, or null after marking the run skipped.
std::unique_ptr<BotMatch> HoldView(benchmark::State& state, int64_t index) {
    const HeldView& view = kHeldViews[index];
    auto m = std::make_unique<BotMatch>(5, 1, view.bot);
    const auto showing = [&] {
        const sk::Camera* c = sk::Camera::main();
        return c && c->gameObject().name.rfind(view.camera, 0) == 0;
    };
    // Ten minutes of match time at most to reach the view.
    for (int frame = 0; frame < 60 * 600 && !showing() && !(m->bot && m->bot->finished()); ++frame)
        m->Step(1);
    for (int held = 0; held < view.into / kBenchFrame && showing(); ++held) m->Step(1);
    if (!showing()) {
        state.SkipWithError(("the match never showed " + std::string(view.camera)).c_str());
        return nullptr;
    }
    // The match's sounds are made in the background from its first frame on, taking most of
    // a processor for seconds: timed beside them, the first view of a run took up to twice as
    // long as the same view timed later.
    scenes::FinishMatchSounds();
    return m;
}

// To see what was timed: with SPOTKICK_SCREENSHOT_DIR=DIR, the held moment as DIR/NAME.png.
void WriteHeldView(sk::World& world, sk::Renderer& renderer, const std::string& name) {
    const char* dir = std::getenv("SPOTKICK_SCREENSHOT_DIR");
    if (!dir) return;
    renderer.Render(world, sk::Screen::width, sk::Screen::height);
    sk::WritePng(*sk::CaptureFrame(sk::Screen::width, sk::Screen::height),
                 std::string(dir) + "/" + name + ".png");
}

void BM_MatchFrame(benchmark::State& state) {
    const auto window = OpenBenchWindow(state);
    if (!window) return;
    const auto m = HoldView(state, state.range(0));
    if (!m) return;
    sk::Renderer renderer;
    TimeFrames(state, *m->world, *window, renderer, 0.f);
    state.counters["ui_draw_calls"] = renderer.uiDrawCalls();
    state.counters["ui_redrawn_pixels"] = static_cast<double>(renderer.uiRedrawnPixels());
    WriteHeldView(*m->world, renderer, "bench_match_view" + std::to_string(state.range(0)));
}
BENCHMARK(BM_MatchFrame)
    ->ArgName("view")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The held views at each quality level (0 low, 1 medium, 2 high): what a level gives in the
// match, and the costs the first start's choice of a level assumes.
void BM_MatchAtQuality(benchmark::State& state) {
    const auto window = OpenBenchWindow(state);
    if (!window) return;
    const auto level = static_cast<sk::RenderQuality::Level>(state.range(1));
    state.SetLabel(std::string(sk::QualityLevelName(level)));
    const auto m = HoldView(state, state.range(0));
    if (!m) return;
    sk::RenderQuality::SetCurrent(sk::RenderQuality::For(level));
    {
        sk::Renderer renderer;
        TimeFrames(state, *m->world, *window, renderer, 0.f);
        WriteHeldView(*m->world, renderer,
                      "bench_match_view" + std::to_string(state.range(0)) + "_" +
                          std::string(sk::QualityLevelName(level)));
    }
    sk::RenderQuality::SetCurrent(sk::RenderQuality::For(sk::RenderQuality::Level::High));
}
BENCHMARK(BM_MatchAtQuality)
    ->ArgNames({"view", "level"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double Median(std::vector<double> v) {
    if (v.empty()) return 0.;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// One whole match per iteration, from the pre-match panel to the end panel,
// every frame drawn and waited for: the longest frame is what a player
// would see as a stall.
void BM_PlayedMatch(benchmark::State& state) {
    const auto window = OpenBenchWindow(state);
    if (!window) return;
    uint64_t seed = 5;
    double longest = 0., longestAt = 0.;  // ms, and its frame's start in match seconds
    std::map<std::string, std::vector<double>> frames;
    for (auto _ : state) {
        BotMatch m(seed++, 3);
        sk::Renderer renderer;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60 * 600 && !m.bot->finished(); ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            m.world->Step(kBenchFrame);
            renderer.Render(*m.world, sk::Screen::width, sk::Screen::height);
            glFinish();
            window->Swap();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            if (ms > longest) {
                longest = ms;
                longestAt = frame * kBenchFrame;
            }
            frames[ViewKind(sk::Camera::main())].push_back(ms);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["longest_ms"] = longest;
    // 0 is the match's first frame: the textures' upload and the shaders' compile.
    state.counters["longest_at_s"] = longestAt;
    size_t count = 0;
    for (const auto& [kind, ms] : frames) {
        state.counters[kind + "_ms"] = Median(ms);
        count += ms.size();
    }
    state.counters["frames"] = static_cast<double>(count);
}
BENCHMARK(BM_PlayedMatch)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
