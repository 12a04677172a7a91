#pragma once
// A real HTTP server on 127.0.0.1 for tests, on a port the system picks, serving on its own
// threads.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace rf::test {

/// An HTTP server on 127.0.0.1 and an ephemeral port; routes are added before Start.
class LoopbackServer {
public:
    LoopbackServer();
    /// Stops the server (see Stop).
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// The server, to add routes to.
    httplib::Server& Http() { return server_; }
    /// Binds and starts serving; false when no port could be had.
    bool Start();
    /// Wakes any handler that waits in Pause, stops serving and waits for every handler to end;
    /// stopping again does nothing. A derived server whose handlers use its own members calls
    /// it from its destructor, before those members go.
    void Stop();
    /// The bound port (0 before Start).
    int Port() const { return port_; }
    /// "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path) const;
    /// Waits inside a handler for the duration, or less when the server is stopping.
    void Pause(std::chrono::milliseconds duration);

    /// A port on 127.0.0.1 that nothing listens on (bound and released at once).
    static int RefusedPort();

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stop_ = false;
};

}  // namespace rf::test
