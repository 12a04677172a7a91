// Leaderboard costs: parsing a board of 10,000 rows (and turning it into ranked scores), and the
// time a frame spends while a board read waits on a loopback server that never answers.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Core.h"
#include "game/social/dreamlo/DreamloBoardText.h"
#include "game/social/dreamlo/DreamloRecords.h"
#include "game/social/dreamlo/DreamloSocialPlatform.h"

namespace {

// Builds a board as five fields per row split by '|', a newline after each. Row 0 holds 1000000 in
// its second field and 0 in its third; row 601 holds 999399 and 1, as the third field wraps at
// 600. The second field falls by one per row, so the rows already stand in descending order, and
// the first field differs in every row.
std::string BoardText(int rows) {
    std::string text;
    for (int i = 0; i < rows; ++i)
        text += "GamePlay_0b6f3c2e-8a41-4c6e-9f2d-" + std::to_string(100000000000 + i) + "|" +
                std::to_string(1000000 - i) + "|" + std::to_string(i % 600) + "|Player" +
                std::to_string(1700000000 + i) + "|3/5/2024 2:30:00 PM\n";
    return text;
}

void BM_ParseBoard(benchmark::State& state) {
    const std::string text = BoardText(int(state.range(0)));
    for (auto _ : state) {
        auto entries = ringfall::DreamloBoardText::Entries(text);
        benchmark::DoNotOptimize(entries);
    }
    // Widened to 64 bits before multiplying, so that many iterations over a large text don't
    // overflow an int.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseBoard)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The whole road of an answer: parse, then one ranked score per entry (its date read).
void BM_ParseBoardIntoScores(benchmark::State& state) {
    const std::string text = BoardText(int(state.range(0)));
    for (auto _ : state) {
        auto entries = ringfall::DreamloBoardText::Entries(text);
        std::vector<std::shared_ptr<ringfall::DreamloSocialScore>> scores;
        scores.reserve(entries->size());
        // Each entry is moved out of the parsed list, which is why the text is parsed afresh in
        // every iteration. Rank is position plus one: index 0 gets rank 1, index 9,999 rank
        // 10,000.
        for (std::size_t i = 0; i < entries->size(); ++i)
            scores.push_back(std::make_shared<ringfall::DreamloSocialScore>(
                "board", std::move((*entries)[i]), int(i) + 1));
        benchmark::DoNotOptimize(scores);
    }
}
BENCHMARK(BM_ParseBoardIntoScores)->Arg(10'000)->Unit(benchmark::kMillisecond);

// CPU time of this thread: a frame's own cost, without the time the system ran other work.
double ThreadCpuMs() {
    // Time this thread spends blocked or asleep isn't counted, nor is work on other threads. A
    // reading of 2 s and 500,000 ns gives 2000.5 ms.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// Accepts connections on 127.0.0.1 and holds them without a word until it stops.
class SilentServer {
public:
    SilentServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        // The port is still zero here, so the system picks a free one; getsockname below reads it
        // back for BaseUrl.
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 16);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                // The 20 ms timeout brings the loop back to check stop_; a plain accept would
                // block with no client and the destructor's join would never return.
                pollfd p{listener_, POLLIN, 0};
                if (poll(&p, 1, 20) > 0) {
                    int fd = accept(listener_, nullptr, nullptr);
                    // Kept open, because closing it would end the client's read at once instead of
                    // leaving it waiting.
                    if (fd >= 0) held_.push_back(fd);
                }
            }
        });
    }
    ~SilentServer() {
        // The order matters: once the thread is joined, nothing else touches held_ or listener_,
        // so both can be closed without a lock.
        stop_ = true;
        thread_.join();
        for (int fd : held_) close(fd);
        close(listener_);
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/lb/"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
};

// One iteration is one headless frame while a read of the board is under way (a new one starts
// whenever the last gave up). Reports the longest frame and the mean.
void BM_FrameWithReadInFlight(benchmark::State& state) {
    SilentServer server;
    std::string folder = (std::filesystem::temp_directory_path() / "ringfall-bench-XXXXXX");
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before the engine below is created.
    std::ofstream(folder + "/dreamlo.json")
        << R"({"serviceBaseUrl":")" << server.BaseUrl()
        << R"(","boards":{"Main":{"publicCode":"pub","privateCode":"priv"}}})";
    rf::Log::SetStderrEnabled(false);
    auto clock = std::chrono::system_clock::from_time_t(1'700'000'000);
    // Captures the local clock by reference: moving it forward in the loop moves the engine's wall
    // time, and the function must be unset before the local goes away.
    rf::WallClock::Set([&clock] { return clock; });
    {
        rf::EngineConfig config;
        config.headless = true;
        config.fixedFrameTime = 1.0 / 60.0;
        config.dataDir = folder;
        rf::Engine engine(config);
        rf::SceneManager::LoadSceneFromText(
            "Bench", R"({"objects":[{"name":"P","components":[{"type":"DreamloSocialPlatform"},
                {"type":"DreamloLeaderBoard","board":"Main"}]}]})",
            rf::LoadSceneMode::Additive);
        engine.Step();
        auto* platform = ringfall::DreamloSocialPlatform::Instance();
        std::vector<double> wall, cpu;
        int loads = 0;
        for (auto _ : state) {
            state.PauseTiming();
            if (!platform->IsLoading("pub")) {
                clock += std::chrono::seconds(3);  // past the rate guard
                platform->LoadScores("pub", {});
                ++loads;
            }
            state.ResumeTiming();
            double cpuStart = ThreadCpuMs();
            auto start = std::chrono::steady_clock::now();
            engine.Step();
            wall.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            cpu.push_back(ThreadCpuMs() - cpuStart);
        }
        double mean = 0;
        for (double ms : wall) mean += ms / double(wall.size());
        state.counters["longest_frame_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end());
        state.counters["longest_frame_ms"] = *std::max_element(wall.begin(), wall.end());
        std::sort(wall.begin(), wall.end());
        // With 3,000 frames this is index 2970 of the sorted times, leaving 29 entries after it.
        state.counters["p99_frame_ms"] = wall[wall.size() * 99 / 100];
        state.counters["mean_frame_ms"] = mean;
        // Stays at 1 if the first read outlasts all the frames.
        state.counters["reads_started"] = loads;
    }
    rf::WallClock::Set(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameWithReadInFlight)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
