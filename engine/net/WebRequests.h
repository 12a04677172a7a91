#pragma once
// Web requests on one libcurl multi handle, carried out on a worker thread; Poll hands out the
// ends, once per frame, on the thread that made the requests.

#include "engine/core/DataFolder.h"
#include "engine/net/WebBodySink.h"
#include "engine/net/WebRequest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace rf {

class WebRequests;
struct WebTransfer;

/// Called once on the polling thread, in Poll, when a request has ended (not when cancelled).
using WebCallback = std::function<void(const WebResponse&)>;

/// A shared view of one request: its state while running and its response once done.
class WebRequestHandle {
public:
    /// An empty handle.
    WebRequestHandle() = default;
    /// A request refused without being sent: done at once, InvalidRequest with the reason.
    static WebRequestHandle Refused(std::string reason);

    /// True when the handle refers to a request.
    bool Valid() const { return transfer_ != nullptr; }
    /// True once the request has ended (succeeded, failed or cancelled) and a Poll handed the end
    /// out, or it was refused or cancelled; empty handles are done.
    bool IsDone() const;
    /// The response; complete once IsDone.
    const WebResponse& Response() const;
    /// Stops the request if it still runs: it ends as Cancelled and its callback is not called.
    /// Once this returns nothing more is written for it (its file, its sink). A download keeps
    /// its partial file for a later resume.
    void Cancel();
    /// Body bytes received so far (for a resumed download, counting those already on disk).
    std::int64_t ReceivedBytes() const;
    /// Body bytes announced by the server (likewise); -1 while unknown.
    std::int64_t ExpectedBytes() const;

private:
    friend class WebRequests;
    explicit WebRequestHandle(std::shared_ptr<WebTransfer> transfer);
    std::shared_ptr<WebTransfer> transfer_;
};

/// How a download treats a partial file left by an earlier attempt.
struct DownloadOptions {
    bool resume = true;  ///< Ask for the missing tail of an existing partial file.
    /// Write the body straight into the target, with no partial file and no resume; a failed
    /// download leaves what it wrote there, for the caller to remove.
    bool inPlace = false;
    /// Flush the finished file to disk before it is reported. A file that can be fetched again
    /// may skip it: on a busy disk the flush of a large file stalls the frame for a long time.
    bool durable = true;
};

/// Runs web requests: Send or Download starts one, a worker thread of this object carries the
/// transfers out (bodies into memory, files or sinks), and Poll, on the thread that made them,
/// hands out the ends and calls the callbacks, in the order the requests ended. Files are written
/// below the data or cache folder without following any symbolic link.
class WebRequests {
public:
    /// Suffix of the partial file a download writes before it is complete.
    static constexpr const char* kPartialSuffix = ".part";
    /// Suffix of the file beside a partial file that keeps its validator, for a resume.
    static constexpr const char* kValidatorSuffix = ".validator";

    /// Requests whose downloads go into folder (the data folder when empty); DownloadTo also
    /// accepts paths in cacheFolder (the cache folder when empty).
    explicit WebRequests(std::filesystem::path folder = {}, std::filesystem::path cacheFolder = {});
    /// Cancels every running request.
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// Starts a request. A request refused before sending is done at once (InvalidRequest);
    /// its callback, like every callback, runs in a later Poll.
    WebRequestHandle Send(WebRequest request, WebCallback onDone = {});
    /// Starts a download of the body into fileName, a name inside the download folder
    /// (subfolders are made as needed). The body goes to fileName + ".part" and is moved into
    /// place once complete; an error answer's body is kept in the response, not in the file. A
    /// partial file is resumed only with the validator of its first answer, sent as If-Range.
    WebRequestHandle Download(WebRequest request, std::string_view fileName,
                              WebCallback onDone = {}, DownloadOptions options = {});
    /// Starts a download into an absolute path, which must lie inside the download folder or
    /// the cache folder (the data folder's guard judges it); otherwise as Download.
    WebRequestHandle DownloadTo(WebRequest request, const std::filesystem::path& path,
                                WebCallback onDone = {}, DownloadOptions options = {});
    /// Starts a request whose successful body goes to the sink as it arrives, never into
    /// memory; the sink is held until the request ends.
    WebRequestHandle Stream(WebRequest request, std::shared_ptr<WebBodySink> sink,
                            WebCallback onDone = {});
    /// Hands out the requests that ended since the last Poll and calls their callbacks; never
    /// blocks on a transfer. Call once per frame.
    void Poll();
    /// Cancels every running request.
    void CancelAll();
    /// Number of requests not handed out yet.
    size_t Running() const { return running_.size(); }
    /// The folder downloads go into.
    std::filesystem::path Folder() const;
    /// The cache folder DownloadTo accepts besides Folder.
    std::filesystem::path CacheFolder() const;

private:
    friend class WebRequestHandle;
    class Worker;

    // Hands a valid request to the worker (after opening the folder of a download's target), or
    // refuses it.
    WebRequestHandle Start(std::shared_ptr<WebTransfer> transfer,
                           const ResolvedPath* target = nullptr);
    // Starts a download into the accepted target, or refuses it with the guard's reason.
    WebRequestHandle StartDownload(std::shared_ptr<WebTransfer> transfer,
                                   const Result<ResolvedPath>& target);
    WebRequestHandle Refuse(std::shared_ptr<WebTransfer> transfer, std::string reason);
    void Cancel(WebTransfer& transfer);

    std::filesystem::path folder_;
    std::filesystem::path cacheFolder_;
    std::unique_ptr<Worker> worker_;
    std::vector<std::shared_ptr<WebTransfer>> running_;  // handed to the worker, not handed out
    std::vector<std::shared_ptr<WebTransfer>> due_;      // ended, callbacks not called yet
};

}  // namespace rf
