#pragma once
// One URL fetched into one local file, reported once through a callback on the main thread.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/routine/Routine.h"
#include "engine/net/WebRequests.h"

namespace ringfall {

/// One download: its own persistent object, which destroys itself once the download has ended.
class WWWDownloader final : public rf::Component {
public:
    /// Completion: whether the whole body is in the file, and the downloader that ran it.
    using Callback = std::function<void(bool success, WWWDownloader& downloader)>;

    /// The name of each download's object.
    static constexpr const char* kObjectName = "WWWDownloader";
    /// A file may be this large (the web layer's cap for ordinary answers is far smaller).
    static constexpr std::int64_t kMaxFileBytes = std::int64_t(2) << 30;
    /// A download slower than this on average over the web layer's stall time (20 s) ends with
    /// a failure: a server that trickles a few bytes a second cannot keep it alive for ever.
    static constexpr std::int64_t kMinBytesPerSecond = 1024;
    static constexpr const char* kCallbackBoundary = "WWWDownloader callback";

    /// Starts fetching url into destLocalFilePath, an absolute path inside the data or cache
    /// folder (any other path fails the download). The request is sent inside this call; the
    /// callback comes in a later frame. The file is written from its start as the body arrives;
    /// after a failure it keeps what was written, which the caller removes.
    static WWWDownloader& StartDownloadFile(const std::string& url,
                                            const std::string& destLocalFilePath,
                                            Callback callback);
    /// As above, with a second report for the one case the callback never comes: the object
    /// destroyed (or deactivated) before the download ended. `abandoned` then runs once, in the
    /// same frame after the destroys, once nothing is written to the file any more.
    static WWWDownloader& StartDownloadFile(const std::string& url,
                                            const std::string& destLocalFilePath, Callback callback,
                                            std::function<void()> abandoned);

    void OnDisable() override;
    void OnDestroy() override;

private:
    rf::Routine DownloadToFile(std::string url, std::string destLocalFilePath, Callback callback);
    void Abandon();

    rf::WebRequestHandle request_;
    bool ended_ = false;
    std::function<void()> abandoned_;
};

}  // namespace ringfall
