/*
 * Stores downloaded files under names hashed from their URLs, in a cache or a persistent folder. A
 * request is listed as pending, its data goes to a partial file, and completion renames that file
 * into place before the waiting requests are told. Requests for a path already in flight join the
 * running download. The path map, the pending list and the set of running paths share one mutex,
 * which is released before listeners and callbacks run.
 */
#include "game/native/files/NoxaFileManager.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "engine/core/Ascii.h"
#include "engine/core/CacheFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/GuardedFolder.h"
#include "engine/core/Log.h"
#include "engine/crypto/Digest.h"
#include "game/native/files/WWWDownloader.h"

namespace ringfall {
namespace {

// Empty text, dots, slashes and over-long extensions all fail here, so the result can stand in a
// file name without adding a folder.
bool IsPlainExtension(std::string_view ext) {
    return !ext.empty() && ext.size() <= NoxaFileManager::kMaxExtensionLength &&
           std::all_of(ext.begin(), ext.end(), rf::IsAsciiAlnum);
}

// The strict size comparison means that a name made of the suffix alone does not count as a
// partial file.
bool HasPartialSuffix(const std::string& name) {
    const std::string_view suffix = NoxaFileManager::kPartialSuffix;
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void DownloadFileEventArgs::InvokeCallback() const {
    if (!callback) return;
    try {
        callback(downloadFileSuccess, srcUrl, destPath);
    } catch (...) {
        // A requester's failure is its own; the other requests still get theirs.
    }
}

// Holds the one shared pointer, empty until Instance fills it. StartDownload also takes its weak
// reference from here.
std::shared_ptr<NoxaFileManager>& NoxaFileManager::Slot() {
    static std::shared_ptr<NoxaFileManager> instance;
    return instance;
}

NoxaFileManager& NoxaFileManager::Instance() {
    std::shared_ptr<NoxaFileManager>& slot = Slot();
    if (!slot) slot.reset(new NoxaFileManager());
    return *slot;
}

// Running downloads hold only weak references, so one that completes after the manager is gone
// does nothing. The next call to Instance builds a new manager and runs its start-up cleaning
// again.
void NoxaFileManager::ResetInstance() {
    Slot().reset();
}

NoxaFileManager::NoxaFileManager()
    : cacheRoot_(rf::CacheFolder::Path()),
      dataRoot_(rf::DataFolder::Path()),
      cacheFolder_(cacheRoot_ / kCacheFolderName),
      storageFolder_(dataRoot_ / kStorageFolderName) {
    // A folder that cannot be made is logged and construction goes on. Later operations open the
    // folder afresh and deal with a failure themselves.
    for (StorageType type : {StorageType::Cache, StorageType::Persistent})
        if (rf::GuardedFolder folder = OpenFolder(type, true); !folder)
            rf::Log::Error("[NoxaFileManager] {0}", folder.Error());
    // Partial files of an earlier run belong to downloads that can no longer end.
    try {
        // No download is running yet in this manager, so no partial file is spared. The call
        // throws when a folder cannot be opened, and the catch lets construction finish.
        ClearDownloadingFiles();
    } catch (const std::exception& e) {
        rf::Log::Exception("NoxaFileManager start", e);
    }
}

// The returned folder may have failed to open, so callers test it before use. Only the constructor
// asks for a missing folder to be made.
rf::GuardedFolder NoxaFileManager::OpenFolder(StorageType storageType, bool make) const {
    const bool cache = storageType == StorageType::Cache;
    return rf::GuardedFolder::Open(cache ? cacheRoot_ : dataRoot_,
                                   cache ? kCacheFolderName : kStorageFolderName, make);
}

bool NoxaFileManager::IsPlainFile(const std::string& path) {
    // A link at the name is no file of ours, whatever it points at.
    std::error_code ec;
    // The error code overload does not throw: a missing file yields another type than regular, and
    // so false.
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular;
}

std::filesystem::path NoxaFileManager::Guarded(StorageType storageType,
                                               const std::string& fileName) const {
    // The folder is judged by the guard; the file name is made here of digits and a plain
    // extension, and whatever stands under it (a planted link too) is dealt with without
    // following it.
    const bool cache = storageType == StorageType::Cache;
    rf::Result<rf::ResolvedPath> resolved = rf::DataFolder::ResolveIn(
        cache ? cacheRoot_ : dataRoot_, cache ? kCacheFolderName : kStorageFolderName);
    // GetLocalPath and the methods built on it pass this exception on to their callers.
    if (!resolved) throw std::runtime_error(resolved.Error());
    return resolved->path / fileName;
}

std::string NoxaFileManager::GetLocalPath(const std::string& url, const std::string& extension,
                                          StorageType storageType) {
    if (url.empty()) throw std::invalid_argument("NoxaFileManager: the URL is empty");
    const auto key = std::make_pair(url, storageType);
    {
        // The lock covers only the lookup, so hashing and resolving the folder do not hold up
        // other threads.
        std::lock_guard lock(mutex_);
        if (auto it = localPathMap_.find(key); it != localPathMap_.end()) return it->second;
    }
    const std::string sha = rf::Digest::Sha1Hex(url);
    const std::string md5 = rf::Digest::Md5Hex(url);
    std::string_view ext = extension;
    while (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    // Only a plain extension reaches the file name: "png/../../x" or "png?v=2" become "raw".
    if (!IsPlainExtension(ext)) ext = kRawExtension;
    // The name combines the full MD5 with the first and last four hex digits of the SHA-1: a
    // digest that begins a9f0 and ends 3c2e adds a9f0 and 3c2e. SHA-1 gives 40 hex digits, so both
    // cuts stay in range.
    const std::string fileName =
        rf::Log::Format(kFileNameFormat, md5, sha.substr(0, 4), sha.substr(sha.size() - 4), ext);
    std::string path = Guarded(storageType, fileName).string();
    std::lock_guard lock(mutex_);
    // If another thread stored this key in the meantime, emplace keeps that entry and both callers
    // get the same path.
    return localPathMap_.emplace(key, std::move(path)).first->second;
}

bool NoxaFileManager::IsFileExists(const std::string& url, const std::string& extension,
                                   StorageType storageType, std::string& localPath) {
    // The path is written even when the result is false, so a caller learns where the file would
    // be.
    localPath = GetLocalPath(url, extension, storageType);
    return IsPlainFile(localPath);
}

bool NoxaFileManager::DeleteFile(const std::string& url, const std::string& extension,
                                 StorageType storageType) {
    std::string localPath;
    if (!IsFileExists(url, extension, storageType, localPath)) return false;
    rf::GuardedFolder folder = OpenFolder(storageType, false);
    // True means that the file was there and was removed. The removal goes by bare file name
    // inside the guarded folder, not by the full path.
    return folder && folder.Remove(std::filesystem::path(localPath).filename().string());
}

void NoxaFileManager::DownloadFile(const std::string& url, const std::string& extension,
                                   StorageType storageType,
                                   DownloadFileEventArgs::Callback callback) {
    DownloadFile(url, extension, storageType, false, std::move(callback));
}

void NoxaFileManager::DownloadFile(const std::string& url, const std::string& extension,
                                   StorageType storageType, bool overwrite,
                                   DownloadFileEventArgs::Callback callback) {
    const std::string localPath = GetLocalPath(url, extension, storageType);
    // The callback is copied into the record because it is needed again below when the file
    // already exists.
    DownloadFileEventArgs record{url, localPath, false, callback};
    const int status = StartDownload(url, localPath, storageType, overwrite, std::move(record));
    // In this case the request was never listed, so the callback runs here, before the method
    // returns, and downloadFileEvent is not raised. For a started or joined download, OnDownloaded
    // makes the call instead.
    if (status == STATUS_FILE_EXISTS && callback) {
        try {
            callback(true, url, localPath);
        } catch (const std::exception& e) {
            rf::Log::Exception(kCallbackBoundary, e);
        } catch (...) {
            rf::Log::ExceptionUnknown(kCallbackBoundary);
        }
    }
}

int NoxaFileManager::StartDownload(const std::string& srcUrl, const std::string& destFilePath,
                                   StorageType storageType, bool overwrite,
                                   DownloadFileEventArgs record) {
    {
        std::lock_guard lock(mutex_);
        // With overwrite set, an existing file does not end the request; it stays readable until
        // the finished download replaces it.
        if (!overwrite && IsPlainFile(destFilePath)) return STATUS_FILE_EXISTS;
        // The request waits from now on, so that no completion can come before it is listed.
        pendingDownloads_.push_back(std::move(record));
        // Downloads in flight are known here, not guessed from partial files a crash can leave.
        if (!downloading_.insert(destFilePath).second) return STATUS_DOWNLOADING;
    }
    // A strong reference would keep the manager alive after ResetInstance until the download
    // ended.
    std::weak_ptr<NoxaFileManager> self = Slot();
    // The strings are captured by value because the download can outlive this call.
    auto complete = [self, srcUrl, destFilePath, storageType](bool success) {
        if (auto manager = self.lock())
            manager->OnDownloaded(success, srcUrl, destFilePath, storageType);
    };
    try {
        // A downloader destroyed before it reports leaves the same trace as a failed download.
        WWWDownloader::StartDownloadFile(
            srcUrl, destFilePath + kPartialSuffix,
            [complete](bool success, WWWDownloader&) { complete(success); },
            [complete] { complete(false); });
    } catch (...) {
        // Nothing was started: this request must not wait for ever.
        std::lock_guard lock(mutex_);
        downloading_.erase(destFilePath);
        pendingDownloads_.pop_back();
        throw;
    }
    return STATUS_DOWNLOAD_STARTED;
}

// Settles the files first and tells the requesters afterwards, so a callback that hears of success
// finds the file under its final name.
void NoxaFileManager::OnDownloaded(bool success, const std::string& srcUrl,
                                   const std::string& destFilePath, StorageType storageType) {
    const std::string name = std::filesystem::path(destFilePath).filename().string();
    const std::string partial = name + kPartialSuffix;
    rf::GuardedFolder folder = OpenFolder(storageType, false);
    if (success) {
        // One rename replaces an earlier file: readers see the old file or the new one. Only
        // the plain file the download wrote may arrive under the name, never a link.
        if (!folder || !folder.MoveFile(partial, name)) {
            rf::Log::Error("[NoxaFileManager] cannot move {0} into place: {1}",
                           destFilePath + kPartialSuffix,
                           folder ? rf::ErrnoText(errno) : folder.Error());
            // A failed rename turns the download into a failure: the partial file is removed below
            // and the requesters hear false.
            success = false;
        }
    }
    if (!success && folder) folder.Remove(partial);

    std::vector<DownloadFileEventArgs> done;
    {
        std::lock_guard lock(mutex_);
        // The path is released before the callbacks run, so a callback can start a new download of
        // the same file.
        downloading_.erase(destFilePath);
        // Requests that go on waiting move to the front and finished ones to the back, both in
        // their old order. For A1, B, A2 with A complete, the list becomes B, A1, A2, and A1 and
        // A2 are taken out.
        auto waiting = std::stable_partition(
            pendingDownloads_.begin(), pendingDownloads_.end(),
            [&](const auto& r) { return !(r.srcUrl == srcUrl && r.destPath == destFilePath); });
        std::move(waiting, pendingDownloads_.end(), std::back_inserter(done));
        pendingDownloads_.erase(waiting, pendingDownloads_.end());
    }
    // The records were moved out under the lock, so a callback may call DownloadFile without
    // blocking on mutex_. Listeners of the event hear of each record before its own callback.
    for (DownloadFileEventArgs& record : done) {
        record.downloadFileSuccess = success;
        if (downloadFileEvent.Count() > 0) downloadFileEvent.Invoke(*this, record);
        record.InvokeCallback();
    }
}

void NoxaFileManager::ClearDownloadingFiles() {
    // The partial files of downloads running now, by folder name and file name.
    std::set<std::pair<std::string, std::string>> running;
    {
        // The running paths are copied under the lock, so listing and removing files does not hold
        // it. The folder name belongs to the key because one URL gives the same file name in both
        // storage types.
        std::lock_guard lock(mutex_);
        for (const std::string& path : downloading_) {
            const std::filesystem::path file(path + kPartialSuffix);
            running.emplace(file.parent_path().filename().string(), file.filename().string());
        }
    }
    // Listed and removed without following links: a planted link goes as a link.
    for (StorageType type : {StorageType::Cache, StorageType::Persistent}) {
        rf::GuardedFolder folder = OpenFolder(type, false);
        const std::filesystem::path shown =
            type == StorageType::Cache ? cacheFolder_ : storageFolder_;
        // The cache folder is handled first, so a failure there ends the call before the
        // persistent folder is reached.
        if (!folder)
            throw std::filesystem::filesystem_error(
                folder.Error(), shown, std::make_error_code(std::errc::no_such_file_or_directory));
        // Finished files, folders and the partial files of running downloads stay.
        for (const rf::GuardedFolder::Entry& entry : folder.List())
            if ((entry.regular || entry.link) && HasPartialSuffix(entry.name) &&
                !running.contains({shown.filename().string(), entry.name}))
                folder.Remove(entry.name);
    }
}

// Returns the last extension with its dot, which GetLocalPath strips again. After the scheme,
// host/a/b.tar.gz?v=2 shrinks to /a/b.tar.gz, then to b.tar.gz, and gives ".gz".
std::string NoxaFileManager::GetExtension(const std::string& url) {
    std::string_view rest = url;
    if (auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
        // The host is skipped because its dots would pass for an extension. When the host is
        // followed by a query, a fragment or nothing, the rest becomes empty and the method
        // throws.
        auto pathStart = rest.find_first_of("/?#");
        rest = (pathStart == std::string_view::npos || rest[pathStart] != '/')
                   ? std::string_view()
                   : rest.substr(pathStart);
    }
    // The query and fragment go before the search for the last slash, since a slash or dot in
    // ?f=a/b.txt would otherwise be taken for part of the path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string_view name =
        rest.substr(rest.rfind('/') == std::string_view::npos ? 0 : rest.rfind('/') + 1);
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        throw std::invalid_argument("NoxaFileManager: the URL names no file with an extension");
    return std::string(name.substr(dot));
}

}  // namespace ringfall
