// Memory of a played match in a window: the game runs the match scene with
// the bot playing the user's side to the final whistle (as `--bot` plays it)
// in its own process, drawn on SDL's offscreen driver, and reports the peak
// resident memory of that process, the software renderer's own included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/ChildRun.hpp"
#include "tests/tools/TempDirectory.hpp"

namespace {

void BM_WindowedBotMatchPeakMemory(benchmark::State& state) {
    double peak = 0.0;
    for (auto _ : state) {
        const TempDirectory data("bench-memory");
        const ChildRun run = RunChild({SPOTKICK_GAME, "--scene", "2", "--bot", "--seed", "1",
                                       "--data-dir", data.Path().string()});
        if (!run.ok) {
            state.SkipWithError("the match did not play to its end");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakRssMb);
    }
    state.counters["peak_rss_MiB"] = peak;
}
BENCHMARK(BM_WindowedBotMatchPeakMemory)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
