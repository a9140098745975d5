// Launch to the first frame: the game against a minimal SDL window with an
// OpenGL context, each run as its own process from exec to exit, in pairs so
// that both see the same machine. The game runs two frames: a scene loaded at
// the end of a frame is drawn complete (its objects started) from the next.
// Counters: the medians of both (seconds) and the game's as a multiple of the
// minimal program's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/ChildRun.hpp"
#include "tests/tools/TempDirectory.hpp"

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    std::vector<double> game, minimal;
    double peak = 0.0;
    for (auto _ : state) {
        // A first launch each time: no save, so the menu opens with its age gate.
        const TempDirectory data("bench-launch");
        const ChildRun base = RunChild({SPOTKICK_FIRST_FRAME_MINIMAL});
        const ChildRun run =
            RunChild({SPOTKICK_GAME, "--frames", "2", "--data-dir", data.Path().string()});
        if (!base.ok || !run.ok) {
            state.SkipWithError("a program failed to show its first frame");
            return;
        }
        state.SetIterationTime(run.seconds);
        game.push_back(run.seconds);
        minimal.push_back(base.seconds);
        peak = std::max(peak, run.peakRssMb);
    }
    const double g = Median(game), m = Median(minimal);
    state.counters["game_s"] = g;
    state.counters["minimal_s"] = m;
    state.counters["times_minimal"] = m > 0.0 ? g / m : 0.0;
    state.counters["game_peak_rss_MiB"] = peak;
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
