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
    /// The reason a full queue gives for a refused message.
    static constexpr const char* kQueueFull = "message queue full";
    /// Logged once when a full queue starts refusing messages ({0}: the messages waiting).
    static constexpr const char* kDropsBeganText =
        "Native messages: the queue is full ({0} waiting); messages are dropped until it drains";
    /// Logged when the queue drains after refusing messages ({0}: how many it refused).
    static constexpr const char* kDropsEndedText =
        "Native messages: {0} messages were dropped while the queue was full";

    /// Queues a message; refuses an empty or malformed target, an oversized text or a full
    /// queue with the reason. Refusals of a full queue are counted, not logged one by one.
    NativeCall Post(NativeMessage message);
    /// Queues a JSON text for the native hub object's receiving operation.
    NativeCall PostToHub(std::string json);
    /// Takes every waiting message, oldest first.
    std::vector<NativeMessage> TakeAll();
    /// Number of waiting messages.
    std::size_t Pending() const;
    /// True when the queue holds as many messages as it may.
    bool Full() const;

private:
    mutable std::mutex mutex_;
    std::vector<NativeMessage> pending_;
    std::size_t dropped_ = 0;  // refused since the queue last drained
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
/// The file is read in bounded pieces from where the last poll stopped, so neither a huge file
/// nor a long line that never ends costs more than a few megabytes a poll.
class NativeMessageFeed {
public:
    /// Longest line taken; a longer one is dropped with one warning and reading goes on after it.
    static constexpr std::size_t kMaxLineBytes = NativeMessages::kMaxTextBytes;
    /// Most bytes one poll reads.
    static constexpr std::size_t kMaxPollBytes = 4 * (kMaxLineBytes + 1);
    /// The warning for a dropped long line ({0}: file and line number, {1}: the limit).
    static constexpr const char* kLongLineText =
        "Native message feed: {0}: the line is longer than {1} bytes; it is dropped";

    /// Follows the file from its first line.
    explicit NativeMessageFeed(std::filesystem::path path);

    /// Reads new whole lines, posts their messages and logs the bad ones; answers the number
    /// of messages posted. While the queue is full the lines wait in the file for a later poll.
    /// A missing file posts nothing (it may appear again).
    int Poll(NativeMessages& into);
    /// The file followed.
    const std::filesystem::path& Path() const { return path_; }

private:
    // Handles one whole line; false when the queue is full and the line must wait.
    bool TakeLine(std::string_view line, NativeMessages& into, int& posted);

    std::filesystem::path path_;
    std::uintmax_t offset_ = 0;                     // where the next unread byte is
    int line_ = 1;                                  // the number of the line at offset_
    bool skipping_ = false;                         // inside a line that is too long
    std::uintmax_t idleSize_ = ~std::uintmax_t(0);  // the size at which the last poll waited
};

}  // namespace rf
