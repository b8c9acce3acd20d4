// Saved progress through the real save file: one GameData read or write per iteration, on a
// SqliteStore in a temporary folder (a disk file, WAL, synchronous=NORMAL). The write figure
// to read is BM_GameDataWritePlayerMoneyBetweenFrames: as in the game, the store's
// housekeeping (the log's checkpoint) runs between frames, here after every fourth write,
// outside the timed calls; maintain_us is what that housekeeping costs a frame on average.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/store/sqlite_store.h"
#include "game/core/game_data.h"

namespace {

namespace fs = std::filesystem;

/// A runtime on a fresh save file holding a realistic number of keys; the folder goes afterwards.
class SaveFile {
public:
    SaveFile() {
        mFolder = fs::temp_directory_path() / ("innkeep_store_bench_" + std::to_string(getpid()));
        fs::remove_all(mFolder);
        mStore = engine::SqliteStore::OpenOrRecover(mFolder / "save.db");
        mRuntime.SetStore(mStore.get());
        for (int station = 0; station < 20; ++station)
            for (int team = 0; team < 8; ++team) {
                GameData::BuildingUnlock(LevelData::GetCheckData(station, team));
                GameData::SetTeamBuyMoney(LevelData::GetSofaData(station, team) + "_Money", team * 5);
            }
        GameData::SetPlayerMoney(1234);
    }
    engine::SqliteStore& Store() { return *mStore; }
    ~SaveFile() {
        mStore.reset();
        std::error_code ec;
        fs::remove_all(mFolder, ec);
    }

private:
    fs::path mFolder;
    std::unique_ptr<engine::SqliteStore> mStore;
    engine::Runtime mRuntime;
};

/// Times every call on its own and reports the median and the 99th percentile of one call
/// (p50_ns, p99_ns) beside the mean that the benchmark itself reports.
/// rBetween runs after each call, untimed.
template <class Call, class Between>
void TimeEachCall(benchmark::State& rState, Call rCall, Between rBetween) {
    std::vector<double> nanoseconds;
    nanoseconds.reserve(1 << 20);
    for (auto _ : rState) {
        const auto start = std::chrono::steady_clock::now();
        rCall();
        nanoseconds.push_back(
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
        rState.PauseTiming();
        rBetween();
        rState.ResumeTiming();
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    rState.counters["p50_ns"] = nanoseconds[nanoseconds.size() / 2];
    rState.counters["p99_ns"] = nanoseconds[nanoseconds.size() * 99 / 100];
}
template <class Call>
void TimeEachCall(benchmark::State& rState, Call rCall) {
    std::vector<double> nanoseconds;
    nanoseconds.reserve(1 << 20);
    for (auto _ : rState) {
        const auto start = std::chrono::steady_clock::now();
        rCall();
        nanoseconds.push_back(
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    rState.counters["p50_ns"] = nanoseconds[nanoseconds.size() / 2];
    rState.counters["p99_ns"] = nanoseconds[nanoseconds.size() * 99 / 100];
}

void BM_GameDataReadPlayerMoney(benchmark::State& rState) {
    SaveFile save;
    TimeEachCall(rState, [] { benchmark::DoNotOptimize(GameData::PlayerMoney()); });
}
BENCHMARK(BM_GameDataReadPlayerMoney)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GameDataWritePlayerMoney(benchmark::State& rState) {
    SaveFile save;
    int money = 0;
    TimeEachCall(rState, [&money] { GameData::SetPlayerMoney(++money); });
}
BENCHMARK(BM_GameDataWritePlayerMoney)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GameDataWritePlayerMoneyBetweenFrames(benchmark::State& rState) {
    SaveFile save;
    int money = 0;
    long frames = 0;
    double maintainNs = 0;
    TimeEachCall(
        rState, [&money] { GameData::SetPlayerMoney(++money); },
        [&] {
            if (money % 4 != 0) return;
            const auto start = std::chrono::steady_clock::now();
            save.Store().Maintain();
            maintainNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
            ++frames;
        });
    rState.counters["maintain_us"] = frames ? maintainNs / frames / 1000.0 : 0.0;
}
BENCHMARK(BM_GameDataWritePlayerMoneyBetweenFrames)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GameDataIsBuildingUnlocked(benchmark::State& rState) {
    SaveFile save;
    const std::string key = LevelData::GetCheckData(11, 3);
    for (auto _ : rState) benchmark::DoNotOptimize(GameData::IsBuildingUnlocked(key));
}
BENCHMARK(BM_GameDataIsBuildingUnlocked)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
