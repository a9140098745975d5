// Cost of a save and a load: the in-memory encoding and decoding, and the whole file round
// through the disk (the write includes the fsync that makes the replace safe).
#include <benchmark/benchmark.h>

#include <numeric>

#include "state/save/PlayerDataCodec.hpp"
#include "state/save/SaveFile.hpp"
#include "tests/tools/TempDirectory.hpp"

namespace {

// A record partway through a tournament: every array filled, a name, a date.
PlayerData TypicalRecord() {
    PlayerData d;
    d.selectedCountry = 20;
    d.teamName = "Lions";
    d.cash = 1234;
    d.currentRound = 3;
    std::iota(d.groupTeamsSort.begin(), d.groupTeamsSort.end(), 0);
    std::iota(d.groups.cells.begin(), d.groups.cells.end(), 0);
    std::iota(d.groupScores.cells.begin(), d.groupScores.cells.end(), -20);
    std::iota(d.savedFormation.begin(), d.savedFormation.end(), 0);
    d.buyedFlags.assign(d.buyedFlags.size(), true);
    d.saveDate1 = DateTime{638456778000000000, DateTimeKind::Local};
    return d;
}

void BM_EncodeSave(benchmark::State& state) {
    const PlayerData record = TypicalRecord();
    for (auto _ : state) benchmark::DoNotOptimize(EncodePlayerData(record));
}
BENCHMARK(BM_EncodeSave);

void BM_DecodeSave(benchmark::State& state) {
    const std::vector<uint8_t> bytes = EncodePlayerData(TypicalRecord());
    for (auto _ : state) {
        PlayerData record;
        if (!DecodePlayerData(bytes, record)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSave);

void BM_WriteSaveFile(benchmark::State& state) {
    TempDirectory dir;
    if (dir.Path().empty()) return state.SkipWithError("no temporary directory");
    const auto path = SaveFile::PathIn(dir.Path());
    const PlayerData record = TypicalRecord();
    for (auto _ : state) {
        if (!SaveFile::Write(path, record)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteSaveFile)->Unit(benchmark::kMicrosecond);

void BM_ReadSaveFile(benchmark::State& state) {
    TempDirectory dir;
    const auto path = SaveFile::PathIn(dir.Path());
    if (dir.Path().empty() || !SaveFile::Write(path, TypicalRecord()))
        return state.SkipWithError("could not write the save");
    for (auto _ : state) {
        PlayerData record;
        if (SaveFile::Read(path, record) != SaveReadResult::Ok) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_ReadSaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace
