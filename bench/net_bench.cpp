// Time a frame spends in the web layer while ten requests run against a slow loopback server.

#include "engine/net/WebRequests.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kInFlight = 10;

// How the server answers: after a wait, a body sent in chunks with pauses between them.
struct Answer {
    std::chrono::milliseconds wait;
    size_t bodyBytes;
    size_t chunkBytes;
    std::chrono::milliseconds pause;
};

// A loopback HTTP server that answers slowly, one thread per connection.
class SlowServer {
public:
    explicit SlowServer(Answer answer) : answer_(answer) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 64);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~SlowServer() {
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        acceptor_.join();
        for (auto& t : workers_) t.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/slow"; }

private:
    void Accept() {
        while (!stop_) {
            int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) break;
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    void Serve(int fd) {
        char buffer[4096];
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        std::this_thread::sleep_for(answer_.wait);
        std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
            "Content-Length: " +
            std::to_string(answer_.bodyBytes) + "\r\nConnection: close\r\n\r\n";
        send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        std::string chunk(answer_.chunkBytes, 'x');
        for (size_t sent = 0; sent < answer_.bodyBytes && !stop_; sent += chunk.size()) {
            size_t n = std::min(chunk.size(), answer_.bodyBytes - sent);
            if (send(fd, chunk.data(), n, MSG_NOSIGNAL) < 0) break;
            if (sent + n < answer_.bodyBytes) std::this_thread::sleep_for(answer_.pause);
        }
        close(fd);
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> workers_;  // only the acceptor thread adds to it
};

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One iteration is one frame: the Poll, with the callbacks it runs and the requests they send
// to keep ten in flight, is timed; the rest of the frame is a short sleep. The first ten
// requests start one per frame, as a game's would.
void RunFrames(benchmark::State& state, Answer answer) {
    SlowServer server(answer);
    rf::WebRequests requests{std::filesystem::temp_directory_path()};
    int completed = 0, failed = 0, started = 0;
    std::function<void()> sendOne = [&] {
        ++started;
        requests.Send(rf::WebRequest::Get(server.Url()), [&](const rf::WebResponse& r) {
            ++completed;
            if (!r.Succeeded() || r.body.size() != answer.bodyBytes) ++failed;
            sendOne();
        });
    };
    // Wall time is what the frame feels, preemption by other processes included; the thread's
    // CPU time is the web layer's own work.
    std::vector<double> frames, cpu;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    cpu.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        double cpuStart = ThreadSeconds();
        auto start = std::chrono::steady_clock::now();
        if (started < kInFlight) sendOne();
        requests.Poll();
        auto end = std::chrono::steady_clock::now();
        cpu.push_back(ThreadSeconds() - cpuStart);
        double seconds = std::chrono::duration<double>(end - start).count();
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
        std::this_thread::sleep_for(2ms);
    }
    state.counters["in_flight"] = static_cast<double>(requests.Running());
    requests.CancelAll();
    std::sort(frames.begin(), frames.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["worst_frame_ms"] = frames.back() * 1e3;
    state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100] * 1e3;
    state.counters["worst_cpu_ms"] = cpu.back() * 1e3;
    state.counters["p99_cpu_ms"] = cpu[cpu.size() * 99 / 100] * 1e3;
    state.counters["completed"] = completed;
    state.counters["failed"] = failed;
}

// Slow answers of game size: a wait, then 8 KiB at once.
void BM_TenSlowAnswersInFlight(benchmark::State& state) {
    RunFrames(state, Answer{200ms, 8 << 10, 8 << 10, 0ms});
}
BENCHMARK(BM_TenSlowAnswersInFlight)
    ->Iterations(1500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Slow downloads: 256 KiB bodies trickled in 16 KiB pieces every 10 ms.
void BM_TenTrickledBodiesInFlight(benchmark::State& state) {
    RunFrames(state, Answer{50ms, 256 << 10, 16 << 10, 10ms});
}
BENCHMARK(BM_TenTrickledBodiesInFlight)
    ->Iterations(1500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
