// Whole tournaments through the result simulation, as `spotkick simulate` plays
// them: items per second is tournaments per second on one core. The allocation
// counter shows that a tournament allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "state/TeamDataLoader.hpp"
#include "tournament/TournamentRun.hpp"

namespace {

std::atomic<long long> allocations{0};

void BM_SimulateTournament(benchmark::State& state) {
    const TeamAssetsResult loaded =
        LoadTeamAssets(std::filesystem::path(SPOTKICK_ASSET_DIR) / "teams.json");
    if (!loaded.assets) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const std::optional<int> user =
        state.range(0) < 0 ? std::nullopt : std::optional<int>(static_cast<int>(state.range(0)));
    TournamentRun run(loaded.assets->records, user, 1);
    TournamentOutcome outcome;
    TournamentStats stats;
    const long long before = allocations.load();
    for (auto _ : state) {
        run.Play(outcome);
        stats.Add(outcome);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetItemsProcessed(state.iterations());
    // Per tournament: zero when nothing in the loop allocates.
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulateTournament)->Arg(-1)->Arg(20)->Arg(14);

}  // namespace

// Counting replacements of the global allocation functions; g++ cannot see that
// the matching delete frees what this new took from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
