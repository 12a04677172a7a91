/*
 * Carries out web transfers on one thread that drives them all through a single curl multi handle.
 * Hand queues a transfer, Run launches it and lets libcurl work, Finish turns the outcome into a
 * WebResponse, and End queues it for TakeEnded. mutex_ guards the three queues, stopping_ and
 * letGo, while active_ and idle_ belong to the thread and are used without a lock. A download or
 * sink whose resume was answered wrongly passes once more through Restart and Launch before its
 * end is reported. LetGo blocks until the thread has released a transfer, so it must not be called
 * on that thread.
 */
#include "engine/net/WebWorker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/PartialDownload.h"

namespace rf {
namespace {

// Loopback never goes through a proxy the environment may name.
constexpr const char* kNoProxy = "127.0.0.1,localhost,::1";
// Bytes libcurl hands over at most per call for a body bound for a file or a sink: fewer,
// larger writes.
constexpr long kStreamBufferBytes = 256 << 10;
// The longest the worker sleeps when nothing happens; libcurl's own timers, a new request and a
// cancel wake it sooner.
constexpr int kIdleWaitMs = 1000;

// A callback that returns 0 ends in a write error, which falls to Other here. Finish therefore
// consults abort first and uses this mapping only for failures libcurl found itself.
WebError ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return WebError::None;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
            return WebError::CannotConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return WebError::Timeout;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return WebError::ConnectionLost;
        case CURLE_FILESIZE_EXCEEDED:
            return WebError::BodyTooLarge;
        case CURLE_URL_MALFORMAT:
            return WebError::InvalidRequest;
        default:
            return WebError::Other;
    }
}

}  // namespace

WebRequests::Worker::Worker() {
    // Several workers may be constructed, even at the same time. call_once runs the global setup
    // once and makes the others wait for it before they create a multi handle.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

WebRequests::Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // A wakeup sent while the thread is not polling makes its next poll return at once, so the
    // stop is not slept through.
    curl_multi_wakeup(multi_);
    // The thread exists only if something was handed over.
    if (thread_.joinable()) thread_.join();
    // After the join nothing else touches active_. Detach can move handles into idle_, so this
    // loop comes before idle_ is freed, and the multi handle goes last, once no easy handle is
    // attached to it.
    for (auto& t : active_) {
        Detach(*t);
        CloseFile(*t, false);
    }
    for (CURL* e : idle_) curl_easy_cleanup(e);
    curl_multi_cleanup(multi_);
}

void WebRequests::Worker::Hand(std::shared_ptr<WebTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        starting_.push_back(std::move(transfer));
        // Started under the lock, so two concurrent calls cannot both create the thread. Run
        // blocks on the same mutex until the lock is released and then finds the transfer queued.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    curl_multi_wakeup(multi_);
}

std::vector<std::shared_ptr<WebTransfer>> WebRequests::Worker::TakeEnded() {
    std::lock_guard lock(mutex_);
    return std::exchange(ended_, {});
}

void WebRequests::Worker::LetGo(const std::shared_ptr<WebTransfer>& transfer) {
    std::unique_lock lock(mutex_);
    // A transfer still in one of these queues is not being worked on, so there is nothing to wait
    // for. Erasing it also keeps it from being launched or handed out later.
    if (std::erase(starting_, transfer) > 0 || std::erase(ended_, transfer) > 0) return;
    transfer->letGo = false;
    cancelling_.push_back(transfer);
    curl_multi_wakeup(multi_);
    // Waiting releases the mutex, which Run needs to collect the cancel and to set letGo.
    letGo_.wait(lock, [&] { return transfer->letGo; });
}

CURL* WebRequests::Worker::Take() {
    if (idle_.empty()) return curl_easy_init();
    CURL* e = idle_.back();
    idle_.pop_back();
    return e;
}

void WebRequests::Worker::Run() {
    for (;;) {
        std::vector<std::shared_ptr<WebTransfer>> starts, cancels;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            // The queues are only swapped out under the lock and worked through without it. End
            // and Drop lock mutex_ themselves, and a std::mutex must not be locked twice by the
            // same thread.
            starts.swap(starting_);
            cancels.swap(cancelling_);
        }
        for (auto& t : starts) {
            if (Launch(*t)) {
                active_.push_back(t);
            } else {
                Detach(*t);
                t->result.error = WebError::InvalidRequest;
                t->result.errorText = "the transfer could not be set up";
                End(t);
            }
        }
        for (auto& t : cancels) Drop(t);
        if (!cancels.empty()) {
            {
                std::lock_guard lock(mutex_);
                // Set after Drop has finished with the transfer, and under the mutex, so the
                // waiter cannot miss the change between testing letGo and going to sleep.
                for (auto& t : cancels) t->letGo = true;
            }
            letGo_.notify_all();
        }
        if (!active_.empty()) {
            int still = 0;
            curl_multi_perform(multi_, &still);
            // Ends are collected first and handled afterwards. Finish removes handles from the
            // multi handle, which invalidates the message pointers, and End erases from active_,
            // which the loop below walks. The copied shared_ptr keeps each transfer alive
            // meanwhile.
            std::vector<std::pair<std::shared_ptr<WebTransfer>, CURLcode>> finished;
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                for (auto& t : active_)
                    if (t->easy == message->easy_handle)
                        finished.emplace_back(t, message->data.result);
            }
            for (auto& [t, code] : finished) Finish(t, code);
        }
        // Sleeps until a socket is ready, a libcurl timer is due, a wakeup arrives or the limit
        // passes. Unlike curl_multi_wait, it also sleeps when there are no sockets, so an idle
        // worker does not spin.
        curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

// Configures an easy handle from the request and adds it to the multi handle. On false, t may
// already own a handle and a header list, which the caller releases with Detach. libcurl keeps
// pointers to t, its error buffer, its request body and its header list, so these must stay in
// place until then.
bool WebRequests::Worker::Launch(WebTransfer& t) {
    const WebRequest& r = t.request;
    const WebLimits& limits = r.limits;
    t.easy = Take();
    if (!t.easy) return false;
    CURL* e = t.easy;
    const char* protocols = limits.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // With maxRedirects at 0 a 3xx answer is not followed and becomes the result itself.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    // No speed is below 0 bytes a second, so a limit of 0 would never trigger; it is raised to 1,
    // which catches a transfer that stands still.
    if (limits.stallTimeout.count() > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT,
                         static_cast<long>(std::max<std::int64_t>(1, limits.minBytesPerSecond)));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallTimeout.count()));
    }
    // Lets libcurl refuse an announced length above the cap early. It knows nothing of bytes held
    // from before, so OnTransferBody checks the sum again.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    // Keeps libcurl from using signals for timeouts, which do not mix with a process that runs
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, kNoProxy);
    curl_easy_setopt(e, CURLOPT_USERAGENT, t.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnTransferBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnTransferHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. POSTFIELDS does not copy, so
        // request.body must not change while the transfer runs.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        // No wait for "100 Continue" before a large body.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
    }
    for (const auto& [name, value] : r.headers) {
        // libcurl reads "Name:" without a value as an order to drop that header. "Name;" is its
        // form for sending the header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }

    if (t.download || t.sink) {
        curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kStreamBufferBytes);
        t.resumeFrom = 0;
        t.validator.clear();
        std::int64_t held = 0;
        std::string validator;
        // After a restart held stays 0, so no Range is sent and the server answers with the whole
        // body.
        if (t.restarted) {
        } else if (t.sink) {
            held = std::max<std::int64_t>(0, t.sink->ResumeFrom());
            validator = t.sink->ResumeValidator();
        } else if (t.resume) {
            held = std::max<std::int64_t>(0, PartialSize(t));
            validator = ReadValidator(t);
        }
        // Without a validator a changed resource could not be told from the old one, so the bytes
        // are not resumed. A line break or zero byte in it would spoil the If-Range line; the
        // explicit length 3 is needed because the character set itself starts with a zero byte.
        if (held > 0 &&
            validator.find_first_of(std::string_view("\0\r\n", 3)) == std::string::npos &&
            !validator.empty()) {
            t.resumeFrom = held;
            t.validator = validator;
            // A plain range, not curl's resume: an answer that ignores it must restart cleanly,
            // which this code decides, not the library. If-Range makes a changed resource come
            // whole, never as the tail of another version.
            std::string range = Log::Format("{0}-", held);
            // Offsets count from 0, so 100 bytes held give "100-", the 101st byte to the end.
            curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
            t.headerList = curl_slist_append(t.headerList, ("If-Range: " + validator).c_str());
        } else if (held > 0) {
            Log::Info("Download of {0}: the {1} bytes held have no validator; starting over", r.url,
                      held);
        }
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return curl_multi_add_handle(multi_, e) == CURLM_OK;
}

void WebRequests::Worker::Finish(const std::shared_ptr<WebTransfer>& transfer, CURLcode code) {
    WebTransfer& t = *transfer;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);

    // A resume the server answered wrongly (416, or a range that does not fit) starts over once,
    // from empty content.
    if ((t.download || t.sink) && !t.restarted &&
        (t.restartWanted || (code == CURLE_OK && status == 416 && t.resumeFrom > 0))) {
        // The transfer stays in active_ and End is not called here, so the maker sees nothing of
        // the first attempt.
        Restart(transfer);
        return;
    }

    WebResponse& result = t.result;
    result.status = status;
    // Comes before the curl code, which after a stopped callback would only say that writing
    // failed.
    if (t.abort != WebError::None) {
        result.error = t.abort;
        result.errorText = t.abortText;
    } else if (code == CURLE_OPERATION_TIMEDOUT && t.request.limits.stallTimeout.count() > 0 &&
               std::strstr(t.errorBuffer, "too slow")) {
        // libcurl uses the same code for the total timeout and for a stall; only its message tells
        // them apart.
        result.error = WebError::Timeout;
        result.errorText =
            Log::Format("the transfer stayed below {0} bytes a second for {1} s",
                        std::max<std::int64_t>(1, t.request.limits.minBytesPerSecond),
                        t.request.limits.stallTimeout.count());
    } else if (code != CURLE_OK) {
        result.error = ErrorOf(code);
        result.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    } else if (status >= 400) {
        // For libcurl an error status is still a completed transfer, so the code is CURLE_OK and
        // the status has to be tested here.
        result.error = WebError::HttpStatus;
        result.errorText = t.statusLine.empty() ? Log::Format("HTTP {0}", status) : t.statusLine;
    }
    // Both may still turn a success into an error, so they run before End makes the result visible
    // to the other thread.
    if (t.sink) Settle(t, status);
    if (t.download) Download(t, status);
    End(transfer);
}

void WebRequests::Worker::Restart(const std::shared_ptr<WebTransfer>& transfer) {
    WebTransfer& t = *transfer;
    Log::Info("Download of {0}: the content held cannot be resumed; starting over", t.request.url);
    // Releases the old header list too; Launch appends to headerList and would otherwise send the
    // old If-Range again.
    Detach(t);
    CloseFile(t, false);
    if (t.download) RemovePartial(t);
    // Must be set before Launch, which reads it to ignore held content. It also stops Finish from
    // restarting a second time.
    t.restarted = true;
    t.restartWanted = false;
    t.sawBody = false;
    t.toSink = false;
    t.received = 0;
    t.announced = -1;
    t.fileOffset = 0;
    t.rangeTotal = -1;
    t.headerBytes = 0;
    t.abort = WebError::None;
    t.abortText.clear();
    t.errorBuffer[0] = '\0';
    t.result = WebResponse{};
    if (Launch(t)) return;
    Detach(t);
    t.result.error = WebError::Other;
    t.result.errorText = "the transfer could not be set up again";
    End(transfer);
}

// The end of a sink's answer: complete only when the content holds the whole resource.
void WebRequests::Worker::Settle(WebTransfer& t, long status) {
    WebResponse& result = t.result;
    // After a failure the sink is not told that its content is complete.
    if (!result.Succeeded()) return;
    const std::int64_t held = t.fileOffset + t.received;
    // toSink is set at the first body bytes. If it is still false, BeginBody did not accept any,
    // and the range of this answer was not checked.
    if (!t.toSink && status == 206) {
        result.error = WebError::Other;
        result.errorText = "an empty partial answer";
    } else if (t.rangeTotal >= 0 && held != t.rangeTotal) {
        // The bytes that came are sound and stay; what is missing is asked for next time.
        result.error = WebError::ConnectionLost;
        result.errorText = Log::Format("the answer ended at byte {0} of {1}", held, t.rangeTotal);
    } else {
        if (!t.toSink) {
            // A 2xx answer without a body: the sink still learns that its content starts over.
            WebBodyStart start{status, 0, 0, ValidatorOf(result.headers)};
            if (t.sink->BeginContent(start)) t.sink->ReceiveContentLength(0);
        }
        t.sink->CompleteContent();
    }
}

// The end of a download: the partial file becomes the file only when it holds the whole body.
void WebRequests::Worker::Download(WebTransfer& t, long status) {
    WebResponse& result = t.result;
    bool keepPartial = true;
    // No open file after a success means that no body bytes arrived, since BeginBody opens it with
    // the first of them.
    if (result.Succeeded() && t.fd < 0) {
        if (status == 206) {
            result.error = WebError::Other;
            result.errorText = "an empty partial answer";
        } else {
            // A 2xx answer without a body: the file is empty.
            if (t.resume) KeepValidator(t, ValidatorOf(result.headers));
            t.fd = t.folder.OpenFile(t.partialName, O_WRONLY | O_CREAT | O_TRUNC);
            if (t.fd < 0) {
                result.error = WebError::File;
                result.errorText =
                    Log::Format("cannot write {0}: {1}", PartialShown(t), ErrnoText(errno));
            }
        }
    }
    // The length returned here is compared with the expected one before the file gets its final
    // name.
    const std::int64_t size = CloseFile(t, t.durable && result.Succeeded());
    if (result.Succeeded()) {
        // The range total counts first, then held plus announced bytes, as in 100 + 900 = 1000. If
        // the server gave neither, the file's own size is used and the comparison passes.
        const std::int64_t whole = t.rangeTotal >= 0
                                       ? t.rangeTotal.load()
                                       : (t.announced >= 0 ? t.fileOffset + t.announced : size);
        if (size != whole) {
            result.error = WebError::ConnectionLost;
            result.errorText =
                Log::Format("the file has {0} bytes, the server announced {1}", size, whole);
            // Sound bytes of the same version stay for a resume; anything longer is not ours.
            keepPartial = size < whole;
        } else if (t.inPlace) {
            result.file = t.target;
        } else if (!t.folder.MoveFile(t.partialName, t.targetName)) {
            result.error = WebError::File;
            result.errorText =
                Log::Format("cannot move {0} into place: {1}", PartialShown(t), ErrnoText(errno));
            keepPartial = false;
        } else {
            // The validator describes partial bytes, so it goes only after the move has succeeded;
            // until then a resume still needs it.
            t.folder.Remove(t.validatorName);
            // A rename is recorded in the folder, so the folder must be synced as well for the new
            // name to survive a power loss.
            if (t.durable) ::fsync(t.folder.Fd());
            result.file = t.target;
        }
    } else if (result.error == WebError::BodyTooLarge || !t.resume) {
        // Resuming would only grow past the cap again, or no resume will come.
        keepPartial = false;
    }
    // An in-place file is kept even after a failure.
    if (!keepPartial && !t.inPlace) RemovePartial(t);
}

void WebRequests::Worker::End(const std::shared_ptr<WebTransfer>& transfer) {
    // All work on the transfer comes before the push: once it is in ended_ and the lock is
    // released, the making thread may take it. Erasing from active_ does nothing for a transfer
    // whose launch failed.
    Detach(*transfer);
    std::erase(active_, transfer);
    std::lock_guard lock(mutex_);
    ended_.push_back(transfer);
}

void WebRequests::Worker::Drop(const std::shared_ptr<WebTransfer>& transfer) {
    WebTransfer& t = *transfer;
    if (std::erase(active_, transfer) == 0) {
        // It ended before the cancel came: its end is not handed out.
        std::lock_guard lock(mutex_);
        std::erase(ended_, transfer);
        return;
    }
    Detach(t);
    CloseFile(t, false);  // the partial file stays for a later resume
    // Without resume no later request would use the partial bytes.
    if (t.download && !t.resume && !t.inPlace) RemovePartial(t);
}

// May be called again on the same transfer: a null handle is skipped, and curl_slist_free_all
// accepts null. The handle leaves the multi handle before it is reset or freed, and the header
// list goes last because the handle points to it.
void WebRequests::Worker::Detach(WebTransfer& t) {
    if (t.easy) {
        curl_multi_remove_handle(multi_, t.easy);
        if (idle_.size() < kIdleKept) {
            // The reset drops options that point into this transfer but keeps the handle's live
            // connections and caches.
            curl_easy_reset(t.easy);
            idle_.push_back(t.easy);
        } else {
            curl_easy_cleanup(t.easy);
        }
        t.easy = nullptr;
    }
    curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
}

}  // namespace rf
