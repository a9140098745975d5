// Memory of a played match in a window: the game runs the match scene with
// the bot playing the user's side to the final whistle (as `--bot` plays it)
// in its own process, drawn on SDL's offscreen driver, and reports the peak
// resident memory of that process, the software renderer's own included, and
// how the largest sample of it splits: private memory (the game's heap, the
// driver's buffers, compiled shaders) and mapped files (the code and data of
// the program and its libraries). `minimal_MiB` is the peak of a program that
// only opens an SDL window with a GL context and clears it once: the floor
// that the driver and the libraries set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/ChildRun.hpp"
#include "tests/tools/TempDirectory.hpp"

namespace {

void BM_WindowedBotMatchPeakMemory(benchmark::State& state) {
    double peak = 0.0;
    ChildRun largest;
    for (auto _ : state) {
        const TempDirectory data("bench-memory");
        const ChildRun run = RunChild({SPOTKICK_GAME, "--scene", "2", "--bot", "--seed", "1",
                                       "--data-dir", data.Path().string()},
                                      true);
        if (!run.ok) {
            state.SkipWithError("the match did not play to its end");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakRssMb);
        if (run.sampledAnonMb + run.sampledFileMb > largest.sampledAnonMb + largest.sampledFileMb)
            largest = run;
    }
    state.counters["peak_rss_MiB"] = peak;
    state.counters["private_MiB"] = largest.sampledAnonMb;
    state.counters["files_MiB"] = largest.sampledFileMb;
    state.counters["minimal_MiB"] = RunChild({SPOTKICK_FIRST_FRAME_MINIMAL}).peakRssMb;
}
BENCHMARK(BM_WindowedBotMatchPeakMemory)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
