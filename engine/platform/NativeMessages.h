#pragma once
// Messages from the native sides and the hosting page: a text sent to a named operation of a
// named object. They queue here and are delivered on the main thread at the start of a frame.

#include "engine/platform/NativeResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// One message: the target object's name, the operation's name and its one text argument.
struct NativeMessage {
    std::string object;
    std::string method;
    std::string text;

    bool operator==(const NativeMessage&) const = default;
};

// The object the phone's native sides address their JSON messages to, and the operation of it
// that receives them, are the game's: Game().nativeHubObject and nativeHubMethod.

/// True for a usable operation name: a letter or '_' followed by letters, digits or '_'.
bool IsOperationName(std::string_view name);

/// The queue of messages waiting for delivery. Safe to post from any thread.
class NativeMessages {
public:
    /// Longest text one message may carry.
    static constexpr std::size_t kMaxTextBytes = 1 << 20;
    /// Most messages waiting at once; later ones are refused until the queue drains.
    static constexpr std::size_t kMaxPending = 4096;
    /// Longest object name.
    static constexpr std::size_t kMaxObjectName = 256;

    /// Queues a message; refuses an empty or malformed target, an oversized text or a full
    /// queue with the reason.
    NativeCall Post(NativeMessage message);
    /// Queues a JSON text for the native hub object's receiving operation.
    NativeCall PostToHub(std::string json);
    /// Takes every waiting message, oldest first.
    std::vector<NativeMessage> TakeAll();
    /// Number of waiting messages.
    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<NativeMessage> pending_;
};

/// Messages read from a feed text, and the lines that could not be read.
struct NativeMessageFeedResult {
    std::vector<NativeMessage> messages;
    std::vector<std::string> errors;
};

/// Reads a feed: one JSON object per line with "text" (a string, or any JSON value, which is
/// sent as its JSON text) and optional "object" and "method" (the native hub by default).
/// Blank lines and lines starting with '#' are skipped; a bad line is reported and skipped.
NativeMessageFeedResult ParseNativeMessageFeed(std::string_view content,
                                               std::string_view sourceName, int firstLine = 1);

/// Follows a feed file on the desktop: each Poll posts the whole lines added since the last one.
class NativeMessageFeed {
public:
    /// Follows the file from its first line.
    explicit NativeMessageFeed(std::filesystem::path path);

    /// Reads new whole lines, posts their messages and logs the bad ones; answers the number
    /// of messages posted. A missing file is not an error (it may appear later).
    int Poll(NativeMessages& into);
    /// The file followed.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::uintmax_t offset_ = 0;
    int line_ = 1;
};

}  // namespace rf
