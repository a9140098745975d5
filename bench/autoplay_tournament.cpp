// One whole tournament autoplayed headless, the game as `spotkick --headless --autoplay 1`
// runs it: the main menu, every round through the hub, each knock-out match played as a
// shoot-out and the group rounds watched in the manager mode. Reported as frames of game time
// (1/60 s each) run per second of real time; a tournament must take well under a minute.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "app/Application.hpp"
#include "platform/core/Time.hpp"
#include "tests/tools/TempDirectory.hpp"

namespace {

void BM_AutoplayedTournament(benchmark::State& state) {
    for (auto _ : state) {
        const TempDirectory data{"bench-autoplay"}, cache{"bench-autoplay-cache"};
        setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
        app::Options options;
        options.headless = true;
        options.autoplay = 1;
        options.team = 4;
        // This seed's first tournament goes all nine rounds, to the final.
        options.seed = 3;
        options.dataDir = data.Path().string();
        app::Application game(options);
        // The game's event lines are not the benchmark's output.
        fflush(stdout);
        const int out = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        const int frames = sk::Time::frameCount;
        const int code = game.Run();
        fflush(stdout);
        dup2(out, STDOUT_FILENO);
        close(null);
        close(out);
        if (code != 0) state.SkipWithError("the autoplay did not finish");
        state.counters["game_frames"] = sk::Time::frameCount - frames;
        state.counters["game_fps"] =
            benchmark::Counter(sk::Time::frameCount - frames, benchmark::Counter::kIsRate);
    }
}
// One run, seconds long: the game's lasting objects (its session state, the advertising) are
// made once a process.
BENCHMARK(BM_AutoplayedTournament)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
