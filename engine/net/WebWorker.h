#pragma once
// The thread of a WebRequests that carries its transfers out on one libcurl multi handle.
// Internal to the web layer.

#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/WebRequests.h"
#include "engine/net/WebTransfer.h"

namespace rf {

/// The thread that carries the transfers out, and what passes between it and the making
/// thread: transfers to start, transfers to let go of, and transfers that ended.
class WebRequests::Worker {
public:
    Worker();
    /// Stops the thread (its transfers were let go of) and frees the libcurl handles.
    ~Worker();

    /// Hands a transfer over; the thread starts with the first one.
    void Hand(std::shared_ptr<WebTransfer> transfer);
    /// The transfers that ended since the last call, in the order they ended.
    std::vector<std::shared_ptr<WebTransfer>> TakeEnded();
    /// Waits until the worker no longer touches the transfer (stopped, never started, or ended
    /// and not handed out: its end is dropped).
    void LetGo(const std::shared_ptr<WebTransfer>& transfer);

private:
    void Run();
    bool Launch(WebTransfer& t);
    void Finish(const std::shared_ptr<WebTransfer>& transfer, CURLcode code);
    void Restart(const std::shared_ptr<WebTransfer>& transfer);
    void Settle(WebTransfer& t, long status);
    void Download(WebTransfer& t, long status);
    void End(const std::shared_ptr<WebTransfer>& transfer);
    void Drop(const std::shared_ptr<WebTransfer>& transfer);
    void Detach(WebTransfer& t);

    CURL* Take();

    static constexpr size_t kIdleKept = 16;

    std::mutex mutex_;
    std::condition_variable letGo_;
    std::vector<std::shared_ptr<WebTransfer>> starting_;
    std::vector<std::shared_ptr<WebTransfer>> cancelling_;
    std::vector<std::shared_ptr<WebTransfer>> ended_;
    bool stopping_ = false;
    std::thread thread_;

    // The thread's own (and the destructor's, once it has joined).
    CURLM* multi_ = nullptr;
    // Easy handles of ended requests, reset and kept: making one costs more than reusing it.
    std::vector<CURL*> idle_;
    std::vector<std::shared_ptr<WebTransfer>> active_;
};

}  // namespace rf
