/*
 * Checks web requests, passes them to a worker and brings their ends back to the polling thread.
 * Send, Download, DownloadTo and Stream fill a WebTransfer, which Start validates and enters in
 * running_ before the worker gets it. Poll turns ended transfers into responses and passes those
 * with a callback through due_. Refused requests skip the worker and go straight to due_, so their
 * callbacks wait for a Poll too. Neither list has a lock here, so these calls belong on one
 * thread.
 */
#include "engine/net/WebRequests.h"

#include "engine/core/CacheFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"
#include "engine/net/WebTransfer.h"
#include "engine/net/WebWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace rf {

namespace {

constexpr const char* kCancelledText = "cancelled";

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Why a request cannot be sent; empty when it can.
std::string Validate(const WebRequest& request) {
    if (request.method != "GET" && request.method != "POST")
        return Log::Format("the method \"{0}\" is not GET or POST", request.method);
    // The length 4 is spelled out because the set begins with a NUL, where a length measured from
    // the literal would stop and leave the set empty. The test precedes curl_url_set, which takes
    // a C string and would see only the part before a NUL.
    if (request.url.find_first_of(std::string_view("\0\r\n ", 4)) != std::string::npos)
        return "the address holds a space, a line break or a NUL byte";
    CURLU* url = curl_url();
    std::string why;
    // With flags 0 libcurl guesses no scheme, so an address without one fails here.
    if (curl_url_set(url, CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK) {
        // The address itself stays out of the text: it may carry credentials or codes.
        why = "the address is not a valid http or https address";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(url, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(url, CURLUPART_HOST, &host, 0);
        std::string s = scheme ? scheme : "";
        // "https" passes in either mode; "http" passes only while httpsOnly is false; "ftp" fails
        // in both.
        if (s != "https" && (s != "http" || request.limits.httpsOnly))
            why = Log::Format("the scheme \"{0}\" is not allowed (only {1})", s,
                              request.limits.httpsOnly ? "https" : "http and https");
        else if (!host || !*host)
            why = "the address names no host";
        // libcurl allocates these strings for the caller. The reason is kept in a variable instead
        // of returned above, so that the frees and the cleanup run on every path; it holds copies
        // and outlives them.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(url);
    if (!why.empty()) return why;
    for (const auto& [name, value] : request.headers) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char above 127 can have.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                return IsTokenChar(static_cast<unsigned char>(c));
            }))
            return Log::Format("the header name \"{0}\" is not a valid token", name);
        // A line break would end the header early and turn the rest of the value into another
        // header line.
        if (value.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
            return Log::Format("the value of header \"{0}\" holds a line break or a NUL byte",
                               name);
    }
    const WebLimits& l = request.limits;
    if (l.maxBodyBytes < 0 || l.maxRedirects < 0 || l.connectTimeout.count() < 0 ||
        l.totalTimeout.count() < 0 || l.stallTimeout.count() < 0 || l.minBytesPerSecond < 0)
        return "a size or time limit is negative";
    return {};
}

}  // namespace

WebRequestHandle::WebRequestHandle(std::shared_ptr<WebTransfer> transfer)
    : transfer_(std::move(transfer)) {}

// Needs no WebRequests object: nothing is queued, and the handle is done without a Poll.
WebRequestHandle WebRequestHandle::Refused(std::string reason) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->response.error = WebError::InvalidRequest;
    transfer->response.errorText = std::move(reason);
    transfer->done = true;
    return WebRequestHandle(std::move(transfer));
}

bool WebRequestHandle::IsDone() const {
    return !transfer_ || transfer_->done;
}

const WebResponse& WebRequestHandle::Response() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const WebResponse kEmpty{WebError::InvalidRequest, "no request", 0, {}, {}, {}};
    return transfer_ ? transfer_->response : kEmpty;
}

void WebRequestHandle::Cancel() {
    // The owner is cleared when a transfer is over or its WebRequests is destroyed, so a handle
    // may outlive both and Cancel then does nothing.
    if (transfer_ && transfer_->owner) transfer_->owner->Cancel(*transfer_);
}

std::int64_t WebRequestHandle::ReceivedBytes() const {
    return transfer_ ? transfer_->fileOffset + transfer_->received : 0;
}

std::int64_t WebRequestHandle::ExpectedBytes() const {
    if (!transfer_) return -1;
    // rangeTotal is returned as it stands, while announced excludes the bytes before fileOffset:
    // offset 600 with 400 announced gives 1000.
    if (transfer_->rangeTotal >= 0) return transfer_->rangeTotal;
    if (transfer_->announced < 0) return -1;
    return transfer_->fileOffset + transfer_->announced;
}

WebRequests::WebRequests(std::filesystem::path folder, std::filesystem::path cacheFolder)
    : folder_(std::move(folder)),
      cacheFolder_(std::move(cacheFolder)),
      worker_(std::make_unique<Worker>()) {}

// CancelAll comes first because it needs the worker. Transfers left in due_ lose their owner,
// since handles may still hold them; their callbacks are not called.
WebRequests::~WebRequests() {
    CancelAll();
    worker_.reset();
    for (auto& t : due_) t->owner = nullptr;
}

std::filesystem::path WebRequests::Folder() const {
    return folder_.empty() ? DataFolder::Path() : folder_;
}

std::filesystem::path WebRequests::CacheFolder() const {
    // The rf:: is required, as inside the class the plain name finds this method.
    return cacheFolder_.empty() ? rf::CacheFolder::Path() : cacheFolder_;
}

WebRequestHandle WebRequests::Send(WebRequest request, WebCallback onDone) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(onDone);
    return Start(std::move(transfer));
}

namespace {

std::shared_ptr<WebTransfer> NewDownload(WebRequest request, WebCallback onDone,
                                         const DownloadOptions& options) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(onDone);
    // Writing in place leaves no partial file to continue, so inPlace overrules resume.
    transfer->resume = options.resume && !options.inPlace;
    transfer->inPlace = options.inPlace;
    transfer->durable = options.durable;
    return transfer;
}

}  // namespace

WebRequestHandle WebRequests::Download(WebRequest request, std::string_view fileName,
                                       WebCallback onDone, DownloadOptions options) {
    auto transfer = NewDownload(std::move(request), std::move(onDone), options);
    return StartDownload(std::move(transfer), DataFolder::ResolveIn(Folder(), fileName));
}

WebRequestHandle WebRequests::DownloadTo(WebRequest request, const std::filesystem::path& path,
                                         WebCallback onDone, DownloadOptions options) {
    auto transfer = NewDownload(std::move(request), std::move(onDone), options);
    return StartDownload(std::move(transfer), ResolveUnderRoots(path, {Folder(), CacheFolder()}));
}

WebRequestHandle WebRequests::Stream(WebRequest request, std::shared_ptr<WebBodySink> sink,
                                     WebCallback onDone) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(onDone);
    if (!sink) return Refuse(std::move(transfer), "no body sink was given");
    transfer->sink = std::move(sink);
    return Start(std::move(transfer));
}

WebRequestHandle WebRequests::Refuse(std::shared_ptr<WebTransfer> transfer, std::string reason) {
    // The owner stays set while the callback waits in due_, so that Cancel on the handle can still
    // drop it. Without a callback there is nothing left to cancel.
    transfer->owner = this;
    transfer->response.error = WebError::InvalidRequest;
    transfer->response.errorText = std::move(reason);
    transfer->done = true;
    transfer->sink.reset();
    if (transfer->callback)
        due_.push_back(transfer);
    else
        transfer->owner = nullptr;
    return WebRequestHandle(std::move(transfer));
}

WebRequestHandle WebRequests::StartDownload(std::shared_ptr<WebTransfer> transfer,
                                            const Result<ResolvedPath>& target) {
    if (!target) return Refuse(std::move(transfer), target.Error());
    transfer->download = true;
    transfer->target = target->path;
    transfer->targetName = target->path.filename().string();
    // A target "a.zip" gets "a.zip.part" and "a.zip.part.validator"; in place the partial name is
    // the target's own.
    transfer->partialName =
        transfer->inPlace ? transfer->targetName : transfer->targetName + kPartialSuffix;
    transfer->validatorName = transfer->partialName + kValidatorSuffix;
    // Two transfers into one file would interleave their bytes.
    auto partialOf = [](const WebTransfer& t) { return t.target.parent_path() / t.partialName; };
    for (const auto& other : running_) {
        // Comparing targets alone is not enough: an in-place download to "a.part" would share its
        // file with the partial of a download to "a".
        if (other->download &&
            (other->target == transfer->target || partialOf(*other) == partialOf(*transfer))) {
            // Built before the call, because it reads transfer, which the call moves from.
            std::string why =
                Log::Format("a download to {0} is already running", transfer->target.string());
            return Refuse(std::move(transfer), std::move(why));
        }
    }
    return Start(std::move(transfer), &*target);
}

WebRequestHandle WebRequests::Start(std::shared_ptr<WebTransfer> transfer,
                                    const ResolvedPath* target) {
    // Validation precedes opening the folder, so a request refused here creates no folders.
    if (std::string why = Validate(transfer->request); !why.empty())
        return Refuse(std::move(transfer), std::move(why));
    if (target) {
        // Its folders are made here, none of them through a link; the worker writes below them.
        transfer->folder = GuardedFolder::OpenParent(*target, true);
        if (!transfer->folder) return Refuse(std::move(transfer), transfer->folder.Error());
    }
    // The fields are filled before Hand, since the worker thread may take up the transfer at once.
    transfer->owner = this;
    transfer->userAgent = Game().name;
    running_.push_back(transfer);
    worker_->Hand(transfer);
    return WebRequestHandle(std::move(transfer));
}

void WebRequests::Poll() {
    for (auto& t : worker_->TakeEnded()) {
        // The response is filled before done is set, and on the polling thread, so a handle that
        // reports done there has its full response.
        t->response = std::move(t->result);
        t->done = true;
        t->sink.reset();
        std::erase(running_, t);
        if (t->callback)
            due_.push_back(t);
        else
            t->owner = nullptr;
    }
    if (due_.empty()) return;
    // The list is taken out whole because a callback may start a request that is refused, which
    // appends to due_; that one waits for the next Poll. The clear gives the moved-from vector a
    // definite empty state.
    auto due = std::move(due_);
    due_.clear();
    for (auto& t : due) {
        // Cleared before the call, so a callback that cancels its own handle has no effect.
        t->owner = nullptr;
        // Moved into a local so that whatever the callback captured is released after this turn,
        // even if a handle keeps the transfer alive.
        WebCallback callback = std::move(t->callback);
        t->callback = nullptr;
        if (!callback) continue;  // cancelled while due
        // An exception is logged and stops here, so the remaining callbacks still run.
        try {
            callback(t->response);
        } catch (const std::exception& e) {
            Log::Exception("Web request callback", e);
        } catch (...) {
            Log::ExceptionUnknown("Web request callback");
        }
    }
}

void WebRequests::Cancel(WebTransfer& t) {
    // Dropped before the done test, because a transfer waiting in due_ is already done and its
    // callback must still not run; Poll skips the empty one.
    t.callback = nullptr;
    if (t.done) return;
    auto found = std::find_if(running_.begin(), running_.end(),
                              [&](const auto& p) { return p.get() == &t; });
    if (found == running_.end()) return;
    // This copy keeps t alive: the entry in running_ may be the last owner when no handle is left.
    std::shared_ptr<WebTransfer> transfer = *found;
    running_.erase(found);
    // The worker lets go before the sink is released and the response written, as it may be using
    // the transfer until then.
    worker_->LetGo(transfer);
    t.sink.reset();
    t.response.error = WebError::Cancelled;
    t.response.errorText = kCancelledText;
    t.done = true;
    t.owner = nullptr;
}

void WebRequests::CancelAll() {
    // Iterates over a copy, since Cancel erases from running_. Ended transfers in due_ are not
    // touched and still get their callbacks from a later Poll.
    auto running = running_;
    for (auto& t : running) Cancel(*t);
}

}  // namespace rf
