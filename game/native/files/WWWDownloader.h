#pragma once
// One URL fetched into one local file, reported once through a callback on the main thread.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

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
    static constexpr const char* kCallbackBoundary = "WWWDownloader callback";

    /// Starts fetching url into destLocalFilePath, an absolute path inside the data or cache
    /// folder (any other path fails the download). The request is sent inside this call; the
    /// callback comes in a later frame. The file is written from its start as the body arrives;
    /// after a failure it keeps what was written, which the caller removes.
    static WWWDownloader& StartDownloadFile(const std::string& url,
                                            const std::string& destLocalFilePath,
                                            Callback callback);

private:
    rf::Routine DownloadToFile(std::string url, std::string destLocalFilePath, Callback callback);
};

}  // namespace ringfall
