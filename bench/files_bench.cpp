// A 100 MiB download through the game's file downloader from a loopback server, against
// `curl -o` from the same server: throughput of both, resident memory growth during the
// download, and the time the download path takes in a frame (the frame does nothing else). The
// frames run paced at 60 a second, as the game runs, and then unpaced, as fast as they go.

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/native/files/WWWDownloader.h"

namespace {

// 104,857,600 bytes; both downloads must leave a file of exactly this size to count as good.
constexpr std::size_t kBodyBytes = std::size_t(100) << 20;
// The body is this 1 MiB block sent 100 times over, so the server never holds the whole 100 MiB.
constexpr std::size_t kPatternBytes = std::size_t(1) << 20;
constexpr int kRounds = 3;
// Integer division: 16,666 microseconds a frame.
constexpr auto kFrameInterval = std::chrono::microseconds(1'000'000 / 60);

using Clock = std::chrono::steady_clock;

// The server runs in a child process, so that its buffers stay out of the measured memory.
pid_t StartServer(int& port) {
    // The pipe carries the port from the child to the parent, and the parent's read waits until
    // the child has tried to bind.
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string pattern(kPatternBytes, '\0');
        for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = char((i * 7 + i / 251) % 256);
        httplib::Server server;
        server.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                kBodyBytes, "application/octet-stream",
                [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // A piece ends at the pattern's end, at 256 KiB or at the requested length,
                    // whichever comes first. At offset 1,310,720, `at` is 262,144 and 786,432
                    // bytes of pattern remain, so 262,144 bytes go out, provided `length` allows
                    // as many.
                    std::size_t at = offset % kPatternBytes;
                    std::size_t n = std::min({length, kPatternBytes - at, std::size_t(256) << 10});
                    return sink.write(pattern.data() + at, n);
                });
        });
        // The system picks a free port. It is sent only after the bind, and a failed bind sends a
        // negative number, which main refuses.
        int p = server.bind_to_any_port("127.0.0.1");
        if (write(fds[1], &p, sizeof p) != sizeof p) _exit(1);
        close(fds[1]);
        server.listen_after_bind();
        // _exit leaves without running the exit handlers or flushing the stdio buffers that the
        // fork copied from the parent.
        _exit(0);
    }
    // The parent has to close its own copy of the write end: otherwise, if the child died before
    // writing, the read below would wait for ever instead of meeting the end of the pipe and
    // setting the port to 0.
    close(fds[1]);
    if (read(fds[0], &port, sizeof port) != sizeof port) port = 0;
    close(fds[0]);
    return child;
}

// The second number of statm is the resident size in pages; with 4 KiB pages, 1000 pages are 4000
// KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// CPU time of this thread: a frame's own work, without the time the system gave to others.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double MiBPerSecond(double seconds) {
    return double(kBodyBytes) / double(1 << 20) / seconds;
}

// The longest wall time and the longest CPU time are found separately and may belong to different
// frames; the index goes with the CPU time.
struct EngineRun {
    bool ok = false;
    double seconds = 0;
    double medianFrameCpuMs = 0;
    double longestFrameMs = 0;
    double longestFrameCpuMs = 0;
    long longestFrameIndex = 0;  // which frame took the most CPU
    double medianFrameMs = 0;
    long frames = 0;
    long memoryGrowthKiB = 0;
};

EngineRun DownloadThroughTheEngine(const std::string& url, const std::filesystem::path& folder,
                                   bool paced) {
    rf::EngineConfig config;
    config.headless = true;
    config.fixedFrameTime = 1.0 / 60.0;
    config.dataDir = (folder / "data").string();
    config.cacheDir = (folder / "cache").string();
    rf::Engine engine(config);
    // The first frame runs before the memory baseline is taken, so the engine's start-up doesn't
    // count as growth of the download.
    engine.Step();
    const std::string target = (folder / "data" / "big.bin").string();
    // Every round writes to the same path; removing the old file keeps a failed download from
    // passing the size check with an earlier round's result.
    std::filesystem::remove(target);

    EngineRun run;
    bool done = false;
    const long before = ResidentKiB();
    long peak = before;
    std::vector<double> frames, cpus;
    const auto start = Clock::now();
    auto nextFrame = start;
    ringfall::WWWDownloader::StartDownloadFile(url, target, [&](bool success, auto&) {
        run.ok = success;
        done = true;
    });
    // Gives up after 60 seconds; `run.ok` is then still false unless the callback has reported
    // success.
    while (!done && Clock::now() - start < std::chrono::seconds(60)) {
        const auto frameStart = Clock::now();
        const double cpuStart = ThreadCpuMs();
        engine.Step();
        frames.push_back(Seconds(Clock::now() - frameStart) * 1000.0);
        const double cpu = ThreadCpuMs() - cpuStart;
        cpus.push_back(cpu);
        if (cpu > run.longestFrameCpuMs) {
            run.longestFrameCpuMs = cpu;
            run.longestFrameIndex = long(frames.size()) - 1;
        }
        // Sampled between frames, outside their timing, so a peak that comes and goes within one
        // step is not seen.
        peak = std::max(peak, ResidentKiB());
        if (paced) {
            // The deadline advances from the previous deadline, not from now, so a late frame is
            // made up for. After a first frame of 20 ms the 16.7 ms deadline has passed and there
            // is no sleep; the next deadline, at 33.3 ms, leaves 13.3 ms.
            nextFrame += kFrameInterval;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    // In a paced run this includes the sleep after the last frame, so the time can be up to one
    // frame interval longer than the download.
    run.seconds = Seconds(Clock::now() - start);
    run.memoryGrowthKiB = peak - before;
    run.frames = long(frames.size());
    if (!frames.empty()) {
        run.longestFrameMs = *std::max_element(frames.begin(), frames.end());
        // Puts only the middle element in its place, which is enough for a median; with an even
        // count it is the upper of the two middle values. The order of frames is lost here, which
        // is why the index was recorded in the loop.
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        run.medianFrameMs = frames[frames.size() / 2];
        std::nth_element(cpus.begin(), cpus.begin() + cpus.size() / 2, cpus.end());
        run.medianFrameCpuMs = cpus[cpus.size() / 2];
    }
    std::error_code ec;
    // With the error code, a missing file doesn't throw: file_size then answers the largest value
    // of its type, which can't equal the body size.
    run.ok = run.ok && std::filesystem::file_size(target, ec) == kBodyBytes;
    return run;
}

// Times the whole command, the start of the shell and of curl included; -1 when curl fails or the
// file has the wrong size.
double CurlSeconds(const std::string& url, const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / "curl.bin";
    std::filesystem::remove(out);
    const std::string command = "curl -s -o '" + out.string() + "' '" + url + "'";
    const auto start = Clock::now();
    int status = std::system(command.c_str());
    const double seconds = Seconds(Clock::now() - start);
    std::error_code ec;
    if (status != 0 || std::filesystem::file_size(out, ec) != kBodyBytes) return -1;
    return seconds;
}

}  // namespace

int main() {
    rf::Log::SetStderrLevel(rf::LogLevel::Warning);
    int port = 0;
    // Forked before any engine exists, so the child inherits neither an engine's memory nor locks
    // held by its threads.
    pid_t server = StartServer(port);
    if (server <= 0 || port <= 0) {
        std::fprintf(stderr, "files_bench: the loopback server did not start\n");
        return 1;
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/big";
    // The process id keeps two runs at the same time out of each other's files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ringfall-files-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    double load[3] = {};
    getloadavg(load, 3);
    std::printf("load average at start: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    bool ok = true;
    for (bool paced : {true, false}) {
        const char* mode = paced ? "paced at 60 frames a second" : "unpaced";
        std::vector<double> curl, ours;
        // Gathers the highest value of each figure over the rounds, so they may come from
        // different rounds; its other fields stay unused.
        EngineRun worst;
        for (int round = 0; round < kRounds; ++round) {
            double c = CurlSeconds(url, folder);
            EngineRun e = DownloadThroughTheEngine(url, folder, paced);
            // One failed download in any round makes the program exit with 1, though the remaining
            // rounds still run.
            ok = ok && c > 0 && e.ok;
            curl.push_back(c);
            ours.push_back(e.seconds);
            worst.longestFrameMs = std::max(worst.longestFrameMs, e.longestFrameMs);
            worst.longestFrameCpuMs = std::max(worst.longestFrameCpuMs, e.longestFrameCpuMs);
            worst.medianFrameCpuMs = std::max(worst.medianFrameCpuMs, e.medianFrameCpuMs);
            worst.memoryGrowthKiB = std::max(worst.memoryGrowthKiB, e.memoryGrowthKiB);
            std::printf(
                "%s, round %d: curl -o %.3f s (%.0f MiB/s); WWWDownloader %.3f s (%.0f MiB/s) in "
                "%ld frames, frame median %.3f ms (CPU %.3f ms), longest %.3f ms (CPU %.3f ms, "
                "frame %ld), memory +%.1f MiB\n",
                mode, round + 1, c, MiBPerSecond(c), e.seconds, MiBPerSecond(e.seconds), e.frames,
                e.medianFrameMs, e.medianFrameCpuMs, e.longestFrameMs, e.longestFrameCpuMs,
                e.longestFrameIndex, double(e.memoryGrowthKiB) / 1024.0);
        }
        // The shortest time is the best round. The percentage printed below compares throughputs,
        // so the times are divided the other way round: curl at 0.5 s against 0.625 s gives 80 %.
        const double bestCurl = *std::min_element(curl.begin(), curl.end());
        const double bestOurs = *std::min_element(ours.begin(), ours.end());
        std::printf(
            "%s, 100 MiB, best of %d: curl -o %.0f MiB/s, WWWDownloader %.0f MiB/s (%.0f %% of "
            "curl); frame CPU median %.3f ms, longest %.3f ms (wall %.3f ms); resident memory "
            "growth at most %.1f MiB\n",
            mode, kRounds, MiBPerSecond(bestCurl), MiBPerSecond(bestOurs),
            100.0 * bestCurl / bestOurs, worst.medianFrameCpuMs, worst.longestFrameCpuMs,
            worst.longestFrameMs, double(worst.memoryGrowthKiB) / 1024.0);
    }
    getloadavg(load, 3);
    std::printf("load average at end: %.2f %.2f %.2f\n", load[0], load[1], load[2]);

    // The server listens until it is stopped; waiting for it afterwards leaves no zombie process
    // behind.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
