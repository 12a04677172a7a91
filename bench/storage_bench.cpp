// Cost of the preferences commit that ends a frame.

#include "engine/storage/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct TempStore {
    std::filesystem::path folder;
    rf::PrefsStore store;
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ringfall-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        store.Open(folder / rf::PrefsStore::kFileName);
    }
    ~TempStore() {
        store.Close();
        std::filesystem::remove_all(folder);
    }
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Profile:Key" + std::to_string(i));
    return keys;
}

// One frame that changed `changed` preferences of mixed kinds; only the commit is timed.
void BM_FrameEndCommit(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    TempStore temp;
    const auto keys = Keys(changed);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < changed; ++i) {
            switch (i % 3) {
                case 0:
                    temp.store.SetInt(keys[i], round * 1000 + i);
                    break;
                case 1:
                    temp.store.SetFloat(keys[i], static_cast<float>(round) + 0.5f);
                    break;
                default:
                    temp.store.SetString(keys[i], "value " + std::to_string(round));
                    break;
            }
        }
        auto start = std::chrono::steady_clock::now();
        bool ok = temp.store.Commit();
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("commit failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["prefs"] = changed;
}
BENCHMARK(BM_FrameEndCommit)->Arg(1)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The commit that also makes the last good copy of a store of `keys` values (the first commit of
// a run, then at most once a minute): one changed value, as in BM_FrameEndCommit/1.
void BM_CommitWithLastGoodCopy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TempStore temp;
    const auto keys = Keys(count);
    for (const auto& key : keys) temp.store.SetString(key, "a value of some length");
    temp.store.Commit();
    const std::filesystem::path file = temp.folder / rf::PrefsStore::kFileName;
    int round = 0;
    for (auto _ : state) {
        temp.store.Open(file);  // a new run: its first commit is copied
        temp.store.SetInt(keys[0], ++round);
        auto start = std::chrono::steady_clock::now();
        bool ok = temp.store.Commit();
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("commit failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["prefs"] = count;
}
BENCHMARK(BM_CommitWithLastGoodCopy)
    ->Arg(50)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A frame that changed nothing: the commit must cost next to nothing.
void BM_FrameEndCommitUnchanged(benchmark::State& state) {
    TempStore temp;
    for (const auto& key : Keys(1000)) temp.store.SetInt(key, 1);
    temp.store.Commit();
    for (auto _ : state) benchmark::DoNotOptimize(temp.store.Commit());
}
BENCHMARK(BM_FrameEndCommitUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
