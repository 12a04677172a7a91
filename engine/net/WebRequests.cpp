#include "engine/net/WebRequests.h"

#include "engine/core/CacheFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

namespace rf {

namespace {

// Loopback never goes through a proxy the environment may name.
constexpr const char* kNoProxy = "127.0.0.1,localhost,::1";
constexpr std::size_t kMaxHeaderBytes = 256 << 10;
constexpr const char* kCancelledText = "cancelled";

}  // namespace

/// One request's state, shared between the poller and the handles to it.
struct WebTransfer {
    WebRequests* owner = nullptr;  // set while running or while its callback is due
    WebRequest request;
    WebResponse response;
    WebCallback callback;
    bool done = false;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::size_t headerBytes = 0;
    std::string statusLine;
    bool sawBody = false;
    std::int64_t received = 0;  // body bytes of this answer
    std::int64_t announced = -1;
    // Set by a callback that stops the transfer, to tell why.
    WebError abort = WebError::None;
    std::string abortText;

    // A sink receives a 2xx body instead of memory or a file.
    std::shared_ptr<WebBodySink> sink;
    bool toSink = false;  // this answer's body goes to the sink

    // Set while the transfer waits for the next Poll after its share of this one ran out.
    bool paused = false;
    std::chrono::steady_clock::time_point* pollDeadline = nullptr;

    bool download = false;
    bool inPlace = false;
    bool durable = true;
    bool resume = true;
    bool restarted = false;
    bool restartWanted = false;
    std::filesystem::path target;
    std::filesystem::path partial;
    std::FILE* file = nullptr;
    bool toFile = false;           // this answer's body goes to the partial file
    std::int64_t resumeFrom = 0;   // bytes of the partial file asked to be skipped
    std::int64_t fileOffset = 0;   // bytes already in the file before this answer
    std::int64_t rangeTotal = -1;  // full length from a Content-Range header

    void Stop(WebError why, std::string text) {
        abort = why;
        abortText = std::move(text);
    }
};

struct WebRequests::Multi {
    static constexpr size_t kIdleKept = 16;
    CURLM* handle = nullptr;
    // Easy handles of ended requests, reset and kept: making one costs more than a frame
    // should spend when several requests start together.
    std::vector<CURL*> idle;
    Multi() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        handle = curl_multi_init();
    }
    ~Multi() {
        for (CURL* e : idle) curl_easy_cleanup(e);
        curl_multi_cleanup(handle);
    }
    CURL* Take() {
        if (idle.empty()) return curl_easy_init();
        CURL* e = idle.back();
        idle.pop_back();
        return e;
    }
    void Give(CURL* e) {
        curl_multi_remove_handle(handle, e);
        if (idle.size() < kIdleKept) {
            curl_easy_reset(e);
            idle.push_back(e);
        } else {
            curl_easy_cleanup(e);
        }
    }
};

namespace {

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Why a request cannot be sent; empty when it can.
std::string Validate(const WebRequest& request) {
    if (request.method != "GET" && request.method != "POST")
        return Log::Format("the method \"{0}\" is not GET or POST", request.method);
    if (request.url.find_first_of(std::string_view("\0\r\n ", 4)) != std::string::npos)
        return "the address holds a space, a line break or a NUL byte";
    CURLU* url = curl_url();
    std::string why;
    if (curl_url_set(url, CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK) {
        // The address itself stays out of the text: it may carry credentials or codes.
        why = "the address is not a valid http or https address";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(url, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(url, CURLUPART_HOST, &host, 0);
        std::string s = scheme ? scheme : "";
        if (s != "https" && (s != "http" || request.limits.httpsOnly))
            why = Log::Format("the scheme \"{0}\" is not allowed (only {1})", s,
                              request.limits.httpsOnly ? "https" : "http and https");
        else if (!host || !*host)
            why = "the address names no host";
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(url);
    if (!why.empty()) return why;
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                return IsTokenChar(static_cast<unsigned char>(c));
            }))
            return Log::Format("the header name \"{0}\" is not a valid token", name);
        if (value.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
            return Log::Format("the value of header \"{0}\" holds a line break or a NUL byte",
                               name);
    }
    const WebLimits& l = request.limits;
    if (l.maxBodyBytes < 0 || l.maxRedirects < 0 || l.connectTimeout.count() < 0 ||
        l.totalTimeout.count() < 0 || l.stallTimeout.count() < 0)
        return "a size or time limit is negative";
    return {};
}

// "bytes 100-199/1000" -> start 100, total 1000 (-1 for "*"); false when malformed.
bool ParseContentRange(const std::string& value, std::int64_t& start, std::int64_t& total) {
    long long s = 0, e = 0, t = -1;
    char star = 0;
    if (std::sscanf(value.c_str(), "bytes %lld-%lld/%lld", &s, &e, &t) == 3) {
    } else if (std::sscanf(value.c_str(), "bytes %lld-%lld/%c", &s, &e, &star) == 3 &&
               star == '*') {
        t = -1;
    } else {
        return false;
    }
    if (s < 0 || e < s || (t >= 0 && e >= t)) return false;
    start = s;
    total = t;
    return true;
}

std::int64_t Cap(const WebTransfer& t) {
    return t.request.limits.maxBodyBytes;
}

std::string TooLargeText(const WebTransfer& t) {
    return Log::Format("the body exceeds the size cap of {0} bytes", Cap(t));
}

// The first body bytes of an answer: its status is final, so decide where the body goes.
bool BeginBody(WebTransfer& t) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    t.announced = length;
    if ((!t.download && !t.sink) || status < 200 || status >= 300) return true;  // kept in memory

    const char* mode = "wb";
    if (status == 206) {
        std::int64_t start = -1, total = -1;
        std::string range;
        for (const auto& [name, value] : t.response.headers)
            if (strcasecmp(name.c_str(), "Content-Range") == 0) range = value;
        std::error_code ec;
        auto onDisk = t.sink ? t.resumeFrom
                             : static_cast<std::int64_t>(std::filesystem::file_size(t.partial, ec));
        if (t.resumeFrom == 0 || !ParseContentRange(range, start, total) || start != t.resumeFrom ||
            ec || onDisk != t.resumeFrom) {
            t.restartWanted = true;
            t.Stop(WebError::ConnectionLost,
                   Log::Format("the partial answer \"{0}\" does not continue the {1} bytes on disk",
                               range, t.resumeFrom));
            return false;
        }
        mode = "ab";
        t.fileOffset = t.resumeFrom;
        t.rangeTotal = total;
    } else {
        if (t.resumeFrom > 0)
            Log::Info("Download of {0}: the server sent the whole body again; starting over",
                      t.request.url);
        t.fileOffset = 0;
    }
    if (t.sink) {
        WebBodyStart start{status, t.fileOffset, length};
        if (!t.sink->BeginContent(start)) {
            t.Stop(WebError::Other, "the body sink refused the answer");
            return false;
        }
        if (length >= 0) t.sink->ReceiveContentLength(length);
        t.toSink = true;
        return true;
    }
    t.file = std::fopen(t.partial.c_str(), mode);
    if (!t.file) {
        t.Stop(WebError::File,
               Log::Format("cannot write {0}: {1}", t.partial.string(), std::strerror(errno)));
        return false;
    }
    t.toFile = true;
    return true;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<WebTransfer*>(user);
    const size_t length = size * count;
    // A large body on a fast link would keep one Poll busy for many milliseconds: once this
    // frame's share is spent the transfer waits (libcurl keeps the chunk) until the next Poll.
    if (t.pollDeadline && std::chrono::steady_clock::now() > *t.pollDeadline) {
        t.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (!t.sawBody) {
        t.sawBody = true;
        if (!BeginBody(t)) return 0;
    }
    if (t.fileOffset + t.received + static_cast<std::int64_t>(length) > Cap(t)) {
        t.Stop(WebError::BodyTooLarge, TooLargeText(t));
        return 0;
    }
    if (t.toSink) {
        if (!t.sink->ReceiveData(reinterpret_cast<const std::uint8_t*>(data), length)) {
            t.Stop(WebError::Other, "the body sink stopped the transfer");
            return 0;
        }
    } else if (t.toFile) {
        if (std::fwrite(data, 1, length, t.file) != length) {
            t.Stop(WebError::File,
                   Log::Format("cannot write {0}: {1}", t.partial.string(), std::strerror(errno)));
            return 0;
        }
    } else {
        auto& body = t.response.body;
        if (body.empty() && t.announced > 0) body.reserve(static_cast<size_t>(t.announced));
        auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
        body.insert(body.end(), bytes, bytes + length);
    }
    t.received += static_cast<std::int64_t>(length);
    return length;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<WebTransfer*>(user);
    const size_t length = size * count;
    t.headerBytes += length;
    if (t.headerBytes > kMaxHeaderBytes) {
        t.Stop(WebError::BodyTooLarge, "the response headers are too large");
        return 0;
    }
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        // A new answer (after a redirect or an interim 1xx) replaces the headers of the last.
        t.response.headers.clear();
        t.statusLine = std::string(line);
        return length;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    t.response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    return length;
}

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

void CloseFile(WebTransfer& t, bool sync) {
    if (!t.file) return;
    std::fflush(t.file);
    if (sync) fsync(fileno(t.file));
    std::fclose(t.file);
    t.file = nullptr;
}

}  // namespace

WebRequestHandle::WebRequestHandle(std::shared_ptr<WebTransfer> transfer)
    : transfer_(std::move(transfer)) {}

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
    static const WebResponse kEmpty{WebError::InvalidRequest, "no request", 0, {}, {}, {}};
    return transfer_ ? transfer_->response : kEmpty;
}

void WebRequestHandle::Cancel() {
    if (transfer_ && transfer_->owner) transfer_->owner->Cancel(*transfer_);
}

std::int64_t WebRequestHandle::ReceivedBytes() const {
    return transfer_ ? transfer_->fileOffset + transfer_->received : 0;
}

std::int64_t WebRequestHandle::ExpectedBytes() const {
    if (!transfer_) return -1;
    if (transfer_->rangeTotal >= 0) return transfer_->rangeTotal;
    if (transfer_->announced < 0) return -1;
    return transfer_->fileOffset + transfer_->announced;
}

WebRequests::WebRequests(std::filesystem::path folder, std::filesystem::path cacheFolder)
    : folder_(std::move(folder)),
      cacheFolder_(std::move(cacheFolder)),
      multi_(std::make_unique<Multi>()) {}

WebRequests::~WebRequests() {
    CancelAll();
    for (auto& t : due_) t->owner = nullptr;
}

std::filesystem::path WebRequests::Folder() const {
    return folder_.empty() ? DataFolder::Path() : folder_;
}

std::filesystem::path WebRequests::CacheFolder() const {
    return cacheFolder_.empty() ? rf::CacheFolder::Path() : cacheFolder_;
}

WebRequestHandle WebRequests::Send(WebRequest request, WebCallback onDone) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(onDone);
    return Start(std::move(transfer));
}

WebRequestHandle WebRequests::Download(WebRequest request, std::string_view fileName,
                                       WebCallback onDone, DownloadOptions options) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(onDone);
    transfer->resume = options.resume && !options.inPlace;
    transfer->inPlace = options.inPlace;
    transfer->durable = options.durable;
    ResolvedPath target = DataFolder::ResolveIn(Folder(), fileName);
    ResolvedPath partial =
        target && !options.inPlace
            ? DataFolder::ResolveIn(Folder(), std::string(fileName) + kPartialSuffix)
            : target;
    std::string refused = target ? partial.error : target.error;
    return StartDownload(std::move(transfer), target.path, partial.path, std::move(refused));
}

WebRequestHandle WebRequests::DownloadTo(WebRequest request, const std::filesystem::path& path,
                                         WebCallback onDone, DownloadOptions options) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(onDone);
    transfer->resume = options.resume && !options.inPlace;
    transfer->inPlace = options.inPlace;
    transfer->durable = options.durable;
    const std::filesystem::path roots[] = {Folder(), CacheFolder()};
    ResolvedPath target = ResolveUnderRoots(path, {roots[0], roots[1]});
    ResolvedPath partial =
        target && !options.inPlace
            ? ResolveUnderRoots(path.string() + kPartialSuffix, {roots[0], roots[1]})
            : target;
    std::string refused = target ? partial.error : target.error;
    return StartDownload(std::move(transfer), target.path, partial.path, std::move(refused));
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
    transfer->owner = this;
    transfer->response.error = WebError::InvalidRequest;
    transfer->response.errorText = std::move(reason);
    Complete(transfer);
    return WebRequestHandle(transfer);
}

WebRequestHandle WebRequests::StartDownload(std::shared_ptr<WebTransfer> transfer,
                                            std::filesystem::path target,
                                            std::filesystem::path partial, std::string refused) {
    if (!refused.empty()) return Refuse(std::move(transfer), std::move(refused));
    transfer->download = true;
    transfer->target = std::move(target);
    transfer->partial = std::move(partial);
    // Two transfers into one file would interleave their bytes.
    for (const auto& other : running_) {
        if (other->download &&
            (other->target == transfer->target || other->partial == transfer->partial)) {
            std::string why =
                Log::Format("a download to {0} is already running", transfer->target.string());
            return Refuse(std::move(transfer), std::move(why));
        }
    }
    return Start(std::move(transfer));
}

WebRequestHandle WebRequests::Start(std::shared_ptr<WebTransfer> transfer) {
    transfer->owner = this;
    std::string why = Validate(transfer->request);
    if (why.empty() && transfer->download) {
        std::error_code ec;
        std::filesystem::create_directories(transfer->target.parent_path(), ec);
        if (ec)
            why = Log::Format("cannot make the folder {0}: {1}",
                              transfer->target.parent_path().string(), ec.message());
    }
    if (!why.empty() || !Launch(*transfer)) {
        transfer->response.error = WebError::InvalidRequest;
        transfer->response.errorText = why.empty() ? "the transfer could not be set up" : why;
        Complete(transfer);
        return WebRequestHandle(transfer);
    }
    running_.push_back(transfer);
    return WebRequestHandle(std::move(transfer));
}

bool WebRequests::Launch(WebTransfer& t) {
    const WebRequest& r = t.request;
    const WebLimits& limits = r.limits;
    t.easy = multi_->Take();
    if (!t.easy) return false;
    CURL* e = t.easy;
    const char* protocols = limits.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    if (limits.stallTimeout.count() > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallTimeout.count()));
    }
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, kNoProxy);
    curl_easy_setopt(e, CURLOPT_USERAGENT, Game().name.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        // No wait for "100 Continue" before a large body.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
    }
    for (const auto& [name, value] : r.headers) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    if (t.download || t.sink) {
        std::error_code ec;
        t.resumeFrom = 0;
        if (t.sink) {
            if (!t.restarted) t.resumeFrom = std::max<std::int64_t>(0, t.sink->ResumeFrom());
        } else if (t.resume && !t.restarted && std::filesystem::is_regular_file(t.partial, ec)) {
            auto size = std::filesystem::file_size(t.partial, ec);
            if (!ec) t.resumeFrom = static_cast<std::int64_t>(size);
        }
        if (t.resumeFrom > 0) {
            // A plain range, not curl's resume: an answer that ignores it must restart cleanly,
            // which this code decides, not the library.
            std::string range = Log::Format("{0}-", t.resumeFrom);
            curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
        }
    }
    return curl_multi_add_handle(multi_->handle, e) == CURLM_OK;
}

void WebRequests::ResumePaused() {
    // Unpausing hands over the chunk libcurl kept; a callback may pause it again at once.
    auto running = running_;
    for (auto& t : running) {
        if (!t->paused || !t->easy) continue;
        t->paused = false;
        CURLcode code = curl_easy_pause(t->easy, CURLPAUSE_CONT);
        if (code != CURLE_OK && t->easy) Finish(t, code);
    }
}

void WebRequests::Poll() {
    if (!running_.empty()) {
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::microseconds(kPollBudgetMicros);
        for (auto& t : running_) t->pollDeadline = &deadline;
        ResumePaused();
        int still = 0;
        curl_multi_perform(multi_->handle, &still);
        for (auto& t : running_) t->pollDeadline = nullptr;
        std::vector<std::pair<std::shared_ptr<WebTransfer>, CURLcode>> ended;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_->handle, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (auto& t : running_)
                if (t->easy == message->easy_handle) ended.emplace_back(t, message->data.result);
        }
        for (auto& [t, code] : ended) Finish(t, code);
    }
    if (due_.empty()) return;
    auto due = std::move(due_);
    due_.clear();
    for (auto& t : due) {
        t->owner = nullptr;
        WebCallback callback = std::move(t->callback);
        t->callback = nullptr;
        if (!callback) continue;  // cancelled while due
        try {
            callback(t->response);
        } catch (const std::exception& e) {
            Log::Exception("Web request callback", e);
        } catch (...) {
            Log::ExceptionUnknown("Web request callback");
        }
    }
}

void WebRequests::Finish(const std::shared_ptr<WebTransfer>& transfer, int result) {
    WebTransfer& t = *transfer;
    auto code = static_cast<CURLcode>(result);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    WebResponse& response = t.response;
    response.status = status;

    // A resume the server answered wrongly (416, or a range that does not fit) starts over once,
    // from an empty partial file.
    if ((t.download || t.sink) && !t.restarted &&
        (t.restartWanted || (code == CURLE_OK && status == 416 && t.resumeFrom > 0))) {
        Log::Info("Download of {0}: the partial file cannot be resumed; starting over",
                  t.request.url);
        Detach(t);
        std::error_code ec;
        std::filesystem::remove(t.partial, ec);
        t.restarted = true;
        t.restartWanted = false;
        t.sawBody = false;
        t.toFile = false;
        t.toSink = false;
        t.paused = false;
        t.received = 0;
        t.announced = -1;
        t.fileOffset = 0;
        t.rangeTotal = -1;
        t.headerBytes = 0;
        t.abort = WebError::None;
        t.abortText.clear();
        t.errorBuffer[0] = '\0';
        response = WebResponse{};
        if (Launch(t)) return;
        response.error = WebError::Other;
        response.errorText = "the transfer could not be set up again";
        Complete(transfer);
        return;
    }

    if (t.abort != WebError::None) {
        response.error = t.abort;
        response.errorText = t.abortText;
    } else if (code != CURLE_OK) {
        response.error = ErrorOf(code);
        response.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    } else if (status >= 400) {
        response.error = WebError::HttpStatus;
        response.errorText = t.statusLine.empty() ? Log::Format("HTTP {0}", status) : t.statusLine;
    }

    if (t.sink) {
        if (response.Succeeded() && !t.toSink && status == 206) {
            response.error = WebError::Other;
            response.errorText = "an empty partial answer";
        } else if (response.Succeeded()) {
            if (!t.toSink) {
                // A 2xx answer without a body: the sink still learns that its content starts over.
                WebBodyStart start{status, 0, 0};
                if (t.sink->BeginContent(start)) t.sink->ReceiveContentLength(0);
            }
            t.sink->CompleteContent();
        }
    }

    if (t.download) {
        std::error_code ec;
        bool keepPartial = true;
        if (response.Succeeded() && !t.toFile) {
            if (status == 206) {
                response.error = WebError::Other;
                response.errorText = "an empty partial answer";
            } else {
                // A 2xx answer without a body: the file is empty.
                t.file = std::fopen(t.partial.c_str(), "wb");
                if (!t.file) {
                    response.error = WebError::File;
                    response.errorText = Log::Format("cannot write {0}: {1}", t.partial.string(),
                                                     std::strerror(errno));
                }
            }
        }
        CloseFile(t, t.durable && response.Succeeded());
        if (response.Succeeded()) {
            auto size = static_cast<std::int64_t>(std::filesystem::file_size(t.partial, ec));
            if (t.rangeTotal >= 0 && size != t.rangeTotal) {
                response.error = WebError::ConnectionLost;
                response.errorText = Log::Format("the file has {0} bytes, the server announced {1}",
                                                 size, t.rangeTotal);
                keepPartial = false;
            } else if (t.inPlace) {
                response.file = t.target;
            } else {
                std::filesystem::rename(t.partial, t.target, ec);
                if (ec) {
                    response.error = WebError::File;
                    response.errorText = Log::Format("cannot move {0} into place: {1}",
                                                     t.partial.string(), ec.message());
                } else {
                    response.file = t.target;
                }
            }
        } else if (response.error == WebError::BodyTooLarge || !t.resume) {
            // Resuming would only grow past the cap again, or no resume will come.
            keepPartial = false;
        }
        if (!keepPartial && !t.inPlace) std::filesystem::remove(t.partial, ec);
    }
    Complete(transfer);
}

void WebRequests::Complete(const std::shared_ptr<WebTransfer>& transfer) {
    WebTransfer& t = *transfer;
    Detach(t);
    t.done = true;
    t.sink.reset();
    std::erase(running_, transfer);
    if (t.callback)
        due_.push_back(transfer);
    else
        t.owner = nullptr;
}

void WebRequests::Detach(WebTransfer& t) {
    if (t.easy) {
        multi_->Give(t.easy);
        t.easy = nullptr;
    }
    curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
}

void WebRequests::Cancel(WebTransfer& t) {
    t.callback = nullptr;
    if (t.done) return;
    Detach(t);
    CloseFile(t, false);  // the partial file stays for a later resume
    t.sink.reset();
    if (t.download && !t.resume && !t.inPlace) {
        std::error_code ec;
        std::filesystem::remove(t.partial, ec);
    }
    t.response.error = WebError::Cancelled;
    t.response.errorText = kCancelledText;
    t.done = true;
    t.owner = nullptr;
    std::erase_if(running_, [&](const auto& p) { return p.get() == &t; });
}

void WebRequests::CancelAll() {
    auto running = running_;
    for (auto& t : running) Cancel(*t);
}

}  // namespace rf
