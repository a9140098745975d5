#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "match/AudioManager.hpp"
#include "match/RandomAudio.hpp"
#include "match/SpeechSynth.hpp"
#include "match/Speeker.hpp"
#include "platform/core/World.hpp"
#include "scenes/match/MatchSound.hpp"
#include "tests/tools/TempDirectory.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A speech cache of its own, empty, so the first match speaks every line.
// Removed at exit, after the match sound made on first use (hence destroyed first).
void FreshCache() {
    static const TempDirectory dir{"bench-speech"};
    setenv("XDG_CACHE_HOME", dir.Path().c_str(), 1);
}

void WaitAll(const scenes::MatchSound& sound) {
    for (const ClipSlot& s : sound.audioManager.clips) s.Wait();
    for (const ClipSlot& s : sound.audioManager.anons) s.Wait();
    for (const ClipSlot& s : sound.ambience.clips) s.Wait();
}

void WaitLines(const Speeker& speeker) {
    for (const Speeker::Lines* lines :
         {&speeker.preFirstPenalty, &speeker.goalsD, &speeker.missSavedD, &speeker.missAutD,
          &speeker.missPostD, &speeker.preLastPenaltyWD, &speeker.preLastPenaltyLD,
          &speeker.matchFinish})
        for (const SpokenLine& line : *lines) line.clip.Wait();
}

// The first match of a run: the scene build on the game thread, then the
// background work until every numbered sound and every spoken line is made
// (the match may start long before: what is not ready is silent).
void BM_FirstMatchSoundFromCold(benchmark::State& state) {
    FreshCache();
    for (auto _ : state) {
        sk::World world;
        const auto start = Clock::now();
        const scenes::MatchSound sound = scenes::BuildMatchSound(world);
        state.counters["build_ms"] = MsSince(start);
        WaitLines(sound.speeker);
        state.counters["lines_ms"] = MsSince(start);
        WaitAll(sound);
        state.counters["all_ms"] = MsSince(start);
    }
}

// Every later match: the scene's share of the work on the game thread.
void BM_LaterMatchSoundBuild(benchmark::State& state) {
    {
        sk::World warm;
        const scenes::MatchSound sound = scenes::BuildMatchSound(warm);
        WaitLines(sound.speeker);
        WaitAll(sound);
    }
    for (auto _ : state) {
        sk::World world;
        benchmark::DoNotOptimize(&scenes::BuildMatchSound(world).speeker);
    }
}

// One line through the installed synthesizer, cold (no cached recording).
void BM_SpeakOneLine(benchmark::State& state) {
    const TempDirectory cache{"bench-line"};
    SpeechSynth::Options options;
    options.cacheDirectory = cache.Path();
    SpeechSynth synth(options);
    if (!synth.available()) {
        state.SkipWithError("no speech synthesizer installed");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        const std::string line = "Goal number " + std::to_string(n++) + ", into the top corner!";
        benchmark::DoNotOptimize(synth.Speak(line, {}).Wait());
    }
}

}  // namespace

BENCHMARK(BM_FirstMatchSoundFromCold)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterMatchSoundBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpeakOneLine)->Unit(benchmark::kMillisecond);
