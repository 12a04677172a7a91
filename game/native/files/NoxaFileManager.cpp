#include "game/native/files/NoxaFileManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/crypto/Digest.h"
#include "engine/core/CacheFolder.h"
#include "engine/core/DataFolder.h"
#include "game/native/files/WWWDownloader.h"

namespace ringfall {
namespace {

bool IsPlainExtension(std::string_view ext) {
    return !ext.empty() && ext.size() <= NoxaFileManager::kMaxExtensionLength &&
           std::all_of(ext.begin(), ext.end(),
                       [](unsigned char c) { return std::isalnum(c) && c < 0x80; });
}

bool HasPartialSuffix(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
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

std::shared_ptr<NoxaFileManager>& NoxaFileManager::Slot() {
    static std::shared_ptr<NoxaFileManager> instance;
    return instance;
}

NoxaFileManager& NoxaFileManager::Instance() {
    std::shared_ptr<NoxaFileManager>& slot = Slot();
    if (!slot) slot.reset(new NoxaFileManager());
    return *slot;
}

void NoxaFileManager::ResetInstance() {
    Slot().reset();
}

NoxaFileManager::NoxaFileManager()
    : cacheRoot_(rf::CacheFolder::Path()),
      dataRoot_(rf::DataFolder::Path()),
      cacheFolder_(cacheRoot_ / kCacheFolderName),
      storageFolder_(dataRoot_ / kStorageFolderName) {
    for (const auto& folder : {cacheFolder_, storageFolder_}) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            rf::Log::Error("[NoxaFileManager] cannot create {0}: {1}", folder.string(),
                           ec.message());
    }
    // Partial files of an earlier run belong to downloads that can no longer end.
    try {
        ClearDownloadingFiles();
    } catch (const std::exception& e) {
        rf::Log::Exception("NoxaFileManager start", e);
    }
}

std::filesystem::path NoxaFileManager::Guarded(StorageType storageType,
                                               const std::string& fileName) const {
    const bool cache = storageType == StorageType::Cache;
    rf::ResolvedPath resolved = rf::DataFolder::ResolveIn(
        cache ? cacheRoot_ : dataRoot_,
        std::string(cache ? kCacheFolderName : kStorageFolderName) + "/" + fileName);
    if (!resolved) throw std::runtime_error(resolved.error);
    return resolved.path;
}

std::string NoxaFileManager::GetLocalPath(const std::string& url, const std::string& extension,
                                          StorageType storageType) {
    if (url.empty()) throw std::invalid_argument("NoxaFileManager: the URL is empty");
    const auto key = std::make_pair(url, storageType);
    {
        std::lock_guard lock(mutex_);
        if (auto it = localPathMap_.find(key); it != localPathMap_.end()) return it->second;
    }
    const std::string sha = rf::Digest::Sha1Hex(url);
    const std::string md5 = rf::Digest::Md5Hex(url);
    std::string_view ext = extension;
    while (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    // Only a plain extension reaches the file name: "png/../../x" or "png?v=2" become "raw".
    if (!IsPlainExtension(ext)) ext = kRawExtension;
    const std::string fileName =
        rf::Log::Format(kFileNameFormat, md5, sha.substr(0, 4), sha.substr(sha.size() - 4), ext);
    std::string path = Guarded(storageType, fileName).string();
    std::lock_guard lock(mutex_);
    return localPathMap_.emplace(key, std::move(path)).first->second;
}

bool NoxaFileManager::IsFileExists(const std::string& url, const std::string& extension,
                                   StorageType storageType, std::string& localPath) {
    localPath = GetLocalPath(url, extension, storageType);
    std::error_code ec;
    return std::filesystem::is_regular_file(localPath, ec);
}

bool NoxaFileManager::DeleteFile(const std::string& url, const std::string& extension,
                                 StorageType storageType) {
    std::string localPath;
    if (!IsFileExists(url, extension, storageType, localPath)) return false;
    std::error_code ec;
    return std::filesystem::remove(localPath, ec);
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
    DownloadFileEventArgs record{url, localPath, false, callback};
    const int status = StartDownload(url, localPath, overwrite, std::move(record));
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
                                   bool overwrite, DownloadFileEventArgs record) {
    {
        std::lock_guard lock(mutex_);
        std::error_code ec;
        if (!overwrite && std::filesystem::is_regular_file(destFilePath, ec))
            return STATUS_FILE_EXISTS;
        // The request waits from now on, so that no completion can come before it is listed.
        pendingDownloads_.push_back(std::move(record));
        // Downloads in flight are known here, not guessed from partial files a crash can leave.
        if (!downloading_.insert(destFilePath).second) return STATUS_DOWNLOADING;
    }
    std::weak_ptr<NoxaFileManager> self = Slot();
    try {
        WWWDownloader::StartDownloadFile(
            srcUrl, destFilePath + kPartialSuffix,
            [self, srcUrl, destFilePath](bool success, WWWDownloader&) {
                if (auto manager = self.lock())
                    manager->OnDownloaded(success, srcUrl, destFilePath);
            });
    } catch (...) {
        // Nothing was started: this request must not wait for ever.
        std::lock_guard lock(mutex_);
        downloading_.erase(destFilePath);
        pendingDownloads_.pop_back();
        throw;
    }
    return STATUS_DOWNLOAD_STARTED;
}

void NoxaFileManager::OnDownloaded(bool success, const std::string& srcUrl,
                                   const std::string& destFilePath) {
    const std::string partial = destFilePath + kPartialSuffix;
    std::error_code ec;
    if (success) {
        // One rename replaces an earlier file: readers see the old file or the new one.
        std::filesystem::rename(partial, destFilePath, ec);
        if (ec) {
            rf::Log::Error("[NoxaFileManager] cannot move {0} into place: {1}", partial,
                           ec.message());
            success = false;
        }
    }
    if (!success) std::filesystem::remove(partial, ec);

    std::vector<DownloadFileEventArgs> done;
    {
        std::lock_guard lock(mutex_);
        downloading_.erase(destFilePath);
        auto waiting = std::stable_partition(
            pendingDownloads_.begin(), pendingDownloads_.end(),
            [&](const auto& r) { return !(r.srcUrl == srcUrl && r.destPath == destFilePath); });
        std::move(waiting, pendingDownloads_.end(), std::back_inserter(done));
        pendingDownloads_.erase(waiting, pendingDownloads_.end());
    }
    for (DownloadFileEventArgs& record : done) {
        record.downloadFileSuccess = success;
        if (downloadFileEvent.Count() > 0) downloadFileEvent.Invoke(*this, record);
        record.InvokeCallback();
    }
}

void NoxaFileManager::ClearDownloadingFiles() {
    std::set<std::string> running;
    {
        std::lock_guard lock(mutex_);
        for (const std::string& path : downloading_) running.insert(path + kPartialSuffix);
    }
    std::vector<std::filesystem::path> partials;
    for (const auto& folder : {cacheFolder_, storageFolder_})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && HasPartialSuffix(entry.path()) &&
                !running.contains(entry.path().string()))
                partials.push_back(entry.path());
    for (const auto& file : partials) std::filesystem::remove(file);
}

std::string NoxaFileManager::GetExtension(const std::string& url) {
    std::string_view rest = url;
    if (auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
        auto pathStart = rest.find_first_of("/?#");
        rest = (pathStart == std::string_view::npos || rest[pathStart] != '/')
                   ? std::string_view()
                   : rest.substr(pathStart);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string_view name =
        rest.substr(rest.rfind('/') == std::string_view::npos ? 0 : rest.rfind('/') + 1);
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        throw std::invalid_argument("NoxaFileManager: the URL names no file with an extension");
    return std::string(name.substr(dot));
}

}  // namespace ringfall
