#include "game/native/files/ResumableDownloadHandler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/CacheFolder.h"

namespace ringfall {
namespace {

int OpenFlags(FileMode mode) {
    switch (mode) {
        case FileMode::CreateNew:
            return O_CREAT | O_EXCL;
        case FileMode::Create:
            return O_CREAT | O_TRUNC;
        case FileMode::Open:
            return 0;
        case FileMode::OpenOrCreate:
            return O_CREAT;
        case FileMode::Truncate:
            return O_TRUNC;
        case FileMode::Append:
            return O_CREAT | O_APPEND;
    }
    return 0;
}

}  // namespace

ResumableDownloadHandler::ResumableDownloadHandler(const std::filesystem::path& path,
                                                   FileMode mode) {
    Initialize(path, mode);
}

ResumableDownloadHandler::ResumableDownloadHandler(std::vector<std::uint8_t> preallocatedBuffer,
                                                   const std::filesystem::path& path,
                                                   FileMode mode) {
    if (preallocatedBuffer.empty())
        throw std::invalid_argument("the preallocated buffer of a download handler is empty");
    Initialize(path, mode);
}

ResumableDownloadHandler::~ResumableDownloadHandler() {
    Release();
}

void ResumableDownloadHandler::Initialize(const std::filesystem::path& path, FileMode mode) {
    rf::ResolvedPath resolved = rf::ResolveStoragePath(path);
    if (!resolved)
        throw std::filesystem::filesystem_error(resolved.error, path,
                                                std::make_error_code(std::errc::permission_denied));
    fd_ = ::open(resolved.path.c_str(), O_WRONLY | O_CLOEXEC | OpenFlags(mode), 0644);
    if (fd_ < 0)
        throw std::filesystem::filesystem_error("cannot open the download file", path,
                                                std::error_code(errno, std::generic_category()));
    path_ = resolved.path;
    append_ = mode == FileMode::Append;
    if (append_) {
        struct stat info {};
        existingLength_ = ::fstat(fd_, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
    }
    speedTimer_ =
        std::make_unique<rf::PeriodicTimer>(kSpeedInterval, [this] { OnSpeedTimerElapsed(); });
}

std::int64_t ResumableDownloadHandler::ResumeFrom() const {
    return append_ && fd_ >= 0 ? existingLength_.load() : 0;
}

bool ResumableDownloadHandler::BeginContent(const rf::WebBodyStart& start) {
    if (fd_ < 0) return false;
    if (start.keep > 0 && start.keep == existingLength_.load() && receivedLength_.load() == 0)
        return true;
    // The body starts from its first byte: nothing of an earlier attempt may stay before it.
    if (existingLength_.load() > 0 || receivedLength_.load() > 0) {
        if (::ftruncate(fd_, 0) != 0) {
            rf::Log::Error("[ResumableDownloadHandler] cannot empty {0}: {1}", path_.string(),
                           std::strerror(errno));
            return false;
        }
        if (!append_) ::lseek(fd_, 0, SEEK_SET);
        existingLength_ = 0;
        receivedLength_ = 0;
    }
    return true;
}

void ResumableDownloadHandler::ReceiveContentLength(std::int64_t length) {
    contentLength_ = length;
}

bool ResumableDownloadHandler::ReceiveData(const std::uint8_t* data, std::size_t dataLength) {
    if (!data) {
        rf::Log::Info(kEmptyBufferText);
        return false;
    }
    if (fd_ < 0) return false;
    std::size_t written = 0;
    while (written < dataLength) {
        ssize_t n = ::write(fd_, data + written, dataLength - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            rf::Log::Error("[ResumableDownloadHandler] cannot write {0}: {1}", path_.string(),
                           std::strerror(errno));
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // Counted only once the bytes are in the file, so the file always holds what was counted.
    receivedLength_ += static_cast<std::int64_t>(dataLength);
    return true;
}

void ResumableDownloadHandler::CompleteContent() {
    CloseFile();
    if (speedTimer_) speedTimer_->Close();
    bytesPerSecond_ = 0;
}

float ResumableDownloadHandler::GetProgress() const {
    const std::int64_t content = contentLength_.load();
    if (content == 0) return 0.0f;
    const std::int64_t existing = existingLength_.load();
    return static_cast<float>(existing + receivedLength_.load()) /
           static_cast<float>(existing + content);
}

void ResumableDownloadHandler::Release() {
    CloseFile();
    if (speedTimer_) speedTimer_->Close();
}

void ResumableDownloadHandler::CloseFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

void ResumableDownloadHandler::OnSpeedTimerElapsed() {
    const std::int64_t r = receivedLength_.load();
    // A restart empties the count: that second reads as no progress, not as a negative speed.
    bytesPerSecond_ = std::max<std::int64_t>(0, r - lastTickReceived_);
    lastTickReceived_ = r;
}

}  // namespace ringfall
