#pragma once
// A body sink that appends a download to a file as it arrives, so that an interrupted download
// can go on where it stopped, and that measures its speed once a second.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GuardedFolder.h"
#include "engine/core/PeriodicTimer.h"
#include "engine/net/WebBodySink.h"

namespace ringfall {

/// How the handler opens its file (the platform's open modes).
enum class FileMode {
    CreateNew,     ///< A new file; an existing one is an error.
    Create,        ///< A new file, or an existing one emptied.
    Open,          ///< An existing file, written from its start.
    OpenOrCreate,  ///< As Open, creating the file when missing.
    Truncate,      ///< An existing file, emptied.
    Append,        ///< Written after what the file holds (created when missing).
};

/// Attach it to a request with rf::Web::Stream. The validator of the answer that started the file
/// (its ETag, else its Last-Modified date) is kept beside it, in the file's name followed by
/// kValidatorSuffix. In Append mode on a file with a validator, the request asks for the bytes
/// after those already in the file, if the resource is still that version; the web layer
/// continues only on a 206 whose range starts there, and any other answer (or a file without a
/// validator) makes the handler empty the file and take the body from its start. The file is
/// written below the data or cache folder without following any symbolic link. The web layer
/// calls the handler on its worker thread; GetProgress, GetSpeed and Release may be called from
/// any thread meanwhile.
class ResumableDownloadHandler : public rf::WebBodySink {
public:
    static constexpr const char* kEmptyBufferText =
        "DownloadHandlerFile :: ReceiveData - received a null/empty buffer";
    static constexpr std::chrono::milliseconds kSpeedInterval{1000};
    /// Suffix of the file beside the download that keeps its validator.
    static constexpr const char* kValidatorSuffix = ".validator";

    /// Opens path (inside the data or cache folder, no link on the way) in mode and starts the
    /// speed timer; throws std::filesystem::filesystem_error when the file cannot be opened so.
    ResumableDownloadHandler(const std::filesystem::path& path, FileMode mode);
    /// As above, for callers that bring a reusable chunk buffer; it must not be empty (throws
    /// std::invalid_argument). Chunks come straight from the web layer, so it is not filled.
    ResumableDownloadHandler(std::vector<std::uint8_t> preallocatedBuffer,
                             const std::filesystem::path& path, FileMode mode);
    /// Releases the file and the timer.
    ~ResumableDownloadHandler() override;
    ResumableDownloadHandler(const ResumableDownloadHandler&) = delete;
    ResumableDownloadHandler& operator=(const ResumableDownloadHandler&) = delete;

    /// Bytes per second during the last full second; 0 before the first tick and once complete.
    std::int64_t GetSpeed() const { return bytesPerSecond_.load(); }
    /// (bytes already there + received) / (bytes already there + announced); 0 while unknown.
    float GetProgress() const;
    /// Closes the file and stops the timer (waiting for its thread); also after a failure.
    void Release();
    /// The body is never kept in memory: always null.
    const std::uint8_t* GetData() const { return nullptr; }
    /// The body is never kept in memory: always null.
    const char* GetText() const { return nullptr; }

    /// Bytes in the file when it was opened in Append mode (0 in other modes or after a restart).
    std::int64_t ExistingLength() const { return existingLength_.load(); }
    /// Bytes written by this handler.
    std::int64_t ReceivedLength() const { return receivedLength_.load(); }
    /// The body length announced; 0 until announced.
    std::int64_t ContentLength() const { return contentLength_.load(); }
    /// True while the file is open.
    bool IsOpen() const;

    // The web layer's calls.
    std::int64_t ResumeFrom() const override;
    std::string ResumeValidator() const override;
    bool BeginContent(const rf::WebBodyStart& start) override;
    void ReceiveContentLength(std::int64_t length) override;
    bool ReceiveData(const std::uint8_t* data, std::size_t dataLength) override;
    void CompleteContent() override;

private:
    void Initialize(const std::filesystem::path& path, FileMode mode);
    void OnSpeedTimerElapsed();
    void Close();
    void KeepValidator(const std::string& validator);

    mutable std::mutex mutex_;  // the file and the validator, between the web layer and Release
    int fd_ = -1;
    rf::GuardedFolder folder_;
    std::string name_;  // the file's name in folder_
    std::string validator_;
    std::filesystem::path path_;
    bool append_ = false;
    std::atomic<std::int64_t> existingLength_{0};
    std::atomic<std::int64_t> contentLength_{0};
    std::int64_t lastTickReceived_ = 0;  // the timer thread's alone
    std::atomic<std::int64_t> receivedLength_{0};
    std::unique_ptr<rf::PeriodicTimer> speedTimer_;
    std::atomic<std::int64_t> bytesPerSecond_{0};
};

}  // namespace ringfall
