#pragma once
// Files fetched from URLs, each under a fixed name derived from its URL in a cache folder or a
// storage folder, downloaded once however many callers ask for it at the same time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GuardedFolder.h"

namespace ringfall {

/// Which folder a URL's file lives in.
enum class StorageType {
    Persistent = 0,  ///< The storage folder in the data folder.
    Cache = 1,       ///< The cache folder, which the system may empty.
};

/// One waiting request for a URL's file.
class DownloadFileEventArgs {
public:
    /// The requester's completion: success, the URL and the local path.
    using Callback =
        std::function<void(bool success, const std::string& srcUrl, const std::string& destPath)>;

    std::string srcUrl;                ///< The requested URL.
    std::string destPath;              ///< The local path computed for the request.
    bool downloadFileSuccess = false;  ///< The outcome; false until the request is completed.
    Callback callback;                 ///< May be empty.

    /// Calls the callback with the outcome when set; an exception it throws is dropped.
    void InvokeCallback() const;
};

/// The single manager of downloaded files (a plain class, made on first use).
class NoxaFileManager {
public:
    static constexpr int STATUS_FILE_EXISTS = 1;       ///< The file is there; nothing started.
    static constexpr int STATUS_DOWNLOADING = 2;       ///< Its download runs; nothing started.
    static constexpr int STATUS_DOWNLOAD_STARTED = 3;  ///< A download was started.

    static constexpr const char* kCacheFolderName = "NoxaFileManagerCache";
    static constexpr const char* kStorageFolderName = "NoxaFileManagerStorage";
    /// A download goes to the local path plus this suffix and is moved into place when whole.
    static constexpr const char* kPartialSuffix = ".noxa_dl";
    /// The file name: MD5 of the URL, the first and the last 4 digits of its SHA-1, extension.
    static constexpr const char* kFileNameFormat = "{0}_{1}_{2}.{3}";
    /// The extension of a file whose extension is missing or not 1 to 10 letters and digits.
    static constexpr const char* kRawExtension = "raw";
    static constexpr std::size_t kMaxExtensionLength = 10;
    static constexpr const char* kCallbackBoundary = "NoxaFileManager callback";

    /// The manager; made on first use in the folders of that moment.
    static NoxaFileManager& Instance();
    /// Forgets the manager, so that the next use makes one for the current folders (a new
    /// engine, tests). Downloads of the old one still end but complete nobody.
    static void ResetInstance();

    /// The cache folder: the engine's cache folder joined with kCacheFolderName.
    const std::filesystem::path& CacheFolder() const { return cacheFolder_; }
    /// The storage folder: the data folder joined with kStorageFolderName.
    const std::filesystem::path& StorageFolder() const { return storageFolder_; }

    /// The local path of a URL's file in the folder of storageType. The first path computed
    /// for a URL and a storage type stays for the life of the manager, whatever extension is
    /// given later. Throws std::invalid_argument for an empty URL.
    std::string GetLocalPath(const std::string& url, const std::string& extension,
                             StorageType storageType);
    /// Sets localPath as GetLocalPath does and tells whether the file is there (a partial file
    /// does not count).
    bool IsFileExists(const std::string& url, const std::string& extension, StorageType storageType,
                      std::string& localPath);
    /// Deletes the URL's file; false when there was none. A partial file is left alone.
    bool DeleteFile(const std::string& url, const std::string& extension, StorageType storageType);
    /// DownloadFile without overwriting.
    void DownloadFile(const std::string& url, const std::string& extension, StorageType storageType,
                      DownloadFileEventArgs::Callback callback);
    /// Fetches the URL into its local file, or reports the file that is there (then the callback
    /// runs before this returns and no event is raised). Requests made while the URL's download
    /// runs wait for it; each is completed in call order, downloadFileEvent first. A failed
    /// download completes them with false and leaves any earlier file as it was.
    void DownloadFile(const std::string& url, const std::string& extension, StorageType storageType,
                      bool overwrite, DownloadFileEventArgs::Callback callback);
    /// Deletes the partial files directly in both folders (a link of that name goes as a link,
    /// never followed), except those of downloads running now; throws
    /// std::filesystem::filesystem_error when a folder is missing.
    void ClearDownloadingFiles();
    /// The extension of the file named by the URL's path, with its dot (".png" for
    /// "https://cdn.example/a/b.png?v=2"); throws std::invalid_argument when that name has no dot.
    static std::string GetExtension(const std::string& url);

    /// Raised once per completed request, with the manager and the request, before its callback.
    rf::Event<NoxaFileManager&, const DownloadFileEventArgs&> downloadFileEvent;

private:
    NoxaFileManager();
    int StartDownload(const std::string& srcUrl, const std::string& destFilePath,
                      StorageType storageType, bool overwrite, DownloadFileEventArgs record);
    void OnDownloaded(bool success, const std::string& srcUrl, const std::string& destFilePath,
                      StorageType storageType);
    // The folder of a storage type, opened without following links.
    rf::GuardedFolder OpenFolder(StorageType storageType, bool make) const;
    static bool IsPlainFile(const std::string& path);
    std::filesystem::path Guarded(StorageType storageType, const std::string& fileName) const;

    static std::shared_ptr<NoxaFileManager>& Slot();

    std::filesystem::path cacheRoot_, dataRoot_;
    std::filesystem::path cacheFolder_, storageFolder_;
    std::mutex mutex_;  // the status step, the waiting requests and the downloads in flight
    std::vector<DownloadFileEventArgs> pendingDownloads_;
    std::set<std::string> downloading_;  // local paths whose download runs
    std::map<std::pair<std::string, StorageType>, std::string> localPathMap_;
};

}  // namespace ringfall
