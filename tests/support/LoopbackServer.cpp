/*
 * Runs an HTTP server on a background thread so that tests can talk to it over real sockets. Start
 * binds first, which fixes the port, and returns once the server is running. Stop wakes paused
 * handlers before it ends the server and joins the thread; the mutex guards the stop flag they
 * wait on.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rf::test {

namespace {
constexpr const char* kHost = "127.0.0.1";
constexpr int kWorkerThreads = 24;
}  // namespace

LoopbackServer::LoopbackServer() {
    // The server deletes the pool itself. A handler in Pause keeps its worker busy, so up to 24
    // can wait at once.
    server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    server_.set_keep_alive_timeout(1);
    server_.set_read_timeout(5, 0);
    server_.set_write_timeout(5, 0);
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, or a Pause between its check and its wait would miss the wake-up.
        stop_ = true;
    }
    stopping_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

bool LoopbackServer::Start() {
    port_ = server_.bind_to_any_port(kHost);
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://" + std::string(kHost) + ":" + std::to_string(port_) + path;
}

void LoopbackServer::Pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    stopping_.wait_for(lock, duration, [this] { return stop_; });
}

int LoopbackServer::RefusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system choose; getsockname then tells which one it took.
    address.sin_port = 0;
    inet_pton(AF_INET, kHost, &address.sin_addr);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);  // never listened on: connecting is refused
    return port;
}

}  // namespace rf::test
