#pragma once
// The loopback server the web tests talk to, with the answers they need.

#include "engine/net/WebRequests.h"
#include "support/LoopbackServer.h"

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace rf::test {

/// A deterministic body of the given length; another version gives other bytes.
inline std::string Payload(size_t length, unsigned version = 0) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251 + version * 101) % 256);
    return bytes;
}

/// A loopback server with fixed routes and counters the tests read.
class WebTestServer : public LoopbackServer {
public:
    static constexpr size_t kFileSize = 200'000;
    static constexpr size_t kBigSize = 2 << 20;
    /// The ETag the file routes send (the payload never changes).
    static constexpr const char* kFileTag = "\"file-v0\"";
    /// The size of the resources of /file-changes and /file-short-range.
    static constexpr size_t kLongFileSize = 1'000'000;
    /// /file-changes/<kind>: version 0 the first time, cut off after kChangedCut bytes; version
    /// 1 afterwards. The kind says what identifies a version: "etag", "date" or "none".
    static constexpr size_t kChangedCut = 333'333;
    /// /file-short-range: its range answers hold only this many bytes.
    static constexpr size_t kShortRange = 10'000;

    WebTestServer();
    /// Stops serving before the counters and the range journal the handlers write go.
    ~WebTestServer();

    /// Range headers received on the download routes, in order ("" for none).
    std::vector<std::string> Ranges();
    /// If-Range headers received on the download routes, in order ("" for none).
    std::vector<std::string> IfRanges();

    std::atomic<int> fileRequests{0};
    /// Requests received on /asset/<anything>, which serves the file payload.
    std::atomic<int> assetRequests{0};

private:
    void Record(const httplib::Request& request);
    int Hit(const std::string& route);
    std::mutex rangesMutex_;
    std::vector<std::string> ranges_;
    std::vector<std::string> ifRanges_;
    std::map<std::string, int> hits_;
};

/// Polls until the handle is done or ten seconds passed (a guard, not a timing check).
inline bool PollUntilDone(WebRequests& requests, const WebRequestHandle& handle) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!handle.IsDone() && std::chrono::steady_clock::now() < give_up) {
        requests.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    requests.Poll();  // delivers the callback
    return handle.IsDone();
}

}  // namespace rf::test
