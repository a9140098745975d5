// One frame of the penalty match scene, headless: behaviours, physics steps
// (ball, goal, keepers' and shooters' colliders, the net cloth), animators
// with IK, the HUD and the sound objects, at the game's 1/60 s frame and
// normal speed, with the bot playing the user's side.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BotMatch.hpp"

namespace {

// The line-up ceremony: both squads and keepers standing in their poses.
void BM_MatchFrameLineUp(benchmark::State& state) {
    BotMatch m(1);
    m.bot->SetEnabled(false);  // stays on the pre-match panel
    m.Step(30);
    for (auto _ : state) m.world->Step(kBenchFrame);
}
BENCHMARK(BM_MatchFrameLineUp)->Unit(benchmark::kMillisecond);

// The shoot-out: frames from the first kick on, through shots, saves,
// reactions and the next kicks; a finished match is replaced by a new one
// outside the timing.
void BM_MatchFrameShootOut(benchmark::State& state) {
    uint64_t seed = 1;
    auto m = std::make_unique<BotMatch>(seed);
    auto toFirstKick = [&] {
        while (!m->director->currentBall()) m->Step(1);
    };
    toFirstKick();
    for (auto _ : state) {
        m->world->Step(kBenchFrame);
        if (m->bot->finished()) {
            state.PauseTiming();
            m = std::make_unique<BotMatch>(++seed);
            toFirstKick();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MatchFrameShootOut)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
