#include "game/native/files/ResumableDownloadHandler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/core/CacheFolder.h"
#include "engine/core/Log.h"

namespace ringfall {
namespace {

// A validator is a short header value; a longer file is not ours.
constexpr std::size_t kMaxValidatorBytes = 1024;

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
    auto refuse = [&](const std::string& why, int error) {
        return std::filesystem::filesystem_error(why, path,
                                                 std::error_code(error, std::generic_category()));
    };
    rf::Result<rf::ResolvedPath> resolved = rf::ResolveStoragePath(path);
    if (!resolved) throw refuse(resolved.Error(), EACCES);
    folder_ = rf::GuardedFolder::OpenParent(*resolved, false);
    if (!folder_) throw refuse(folder_.Error(), ENOENT);
    name_ = resolved->path.filename().string();
    fd_ = folder_.OpenFile(name_, O_WRONLY | OpenFlags(mode));
    if (fd_ < 0) throw refuse("cannot open the download file", errno);
    path_ = resolved->path;
    append_ = mode == FileMode::Append;
    if (append_) {
        struct stat info {};
        existingLength_ = ::fstat(fd_, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
        // The version the bytes there belong to; without it they cannot be resumed.
        if (existingLength_ > 0)
            validator_ = folder_.ReadText(name_ + kValidatorSuffix, kMaxValidatorBytes);
    }
    speedTimer_ =
        std::make_unique<rf::PeriodicTimer>(kSpeedInterval, [this] { OnSpeedTimerElapsed(); });
}

bool ResumableDownloadHandler::IsOpen() const {
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

std::int64_t ResumableDownloadHandler::ResumeFrom() const {
    std::lock_guard lock(mutex_);
    return append_ && fd_ >= 0 ? existingLength_.load() : 0;
}

std::string ResumableDownloadHandler::ResumeValidator() const {
    std::lock_guard lock(mutex_);
    return validator_;
}

bool ResumableDownloadHandler::BeginContent(const rf::WebBodyStart& start) {
    std::lock_guard lock(mutex_);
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
    KeepValidator(start.validator);
    return true;
}

// Not flushed to disk: a validator lost in a crash only costs a restart.
void ResumableDownloadHandler::KeepValidator(const std::string& validator) {
    validator_ = validator;
    const std::string name = name_ + kValidatorSuffix;
    if (validator.empty() || validator.size() > kMaxValidatorBytes ||
        !folder_.WriteText(name, validator))
        folder_.Remove(name);
}

void ResumableDownloadHandler::ReceiveContentLength(std::int64_t length) {
    contentLength_ = length;
}

bool ResumableDownloadHandler::ReceiveData(const std::uint8_t* data, std::size_t dataLength) {
    if (!data) {
        rf::Log::Info(kEmptyBufferText);
        return false;
    }
    std::lock_guard lock(mutex_);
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
    std::lock_guard lock(mutex_);
    // The file is whole: it is no longer a partial one to resume.
    if (fd_ >= 0) folder_.Remove(name_ + kValidatorSuffix);
    Close();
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
    std::lock_guard lock(mutex_);
    Close();
}

// Under the lock: the web layer's thread may complete the content while the owner releases.
void ResumableDownloadHandler::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (speedTimer_) speedTimer_->Close();  // the tick takes no lock: no wait on each other
}

void ResumableDownloadHandler::OnSpeedTimerElapsed() {
    const std::int64_t r = receivedLength_.load();
    // A restart empties the count: that second reads as no progress, not as a negative speed.
    bytesPerSecond_ = std::max<std::int64_t>(0, r - lastTickReceived_);
    lastTickReceived_ = r;
}

}  // namespace ringfall
