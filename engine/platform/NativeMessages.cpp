/*
 * Collects messages from any thread and from a feed file until somebody drains them. Post checks a
 * message and appends it under the mutex; TakeAll swaps the whole queue out. Feed lines become
 * messages through ReadFeedLine, either from a text in memory (ParseNativeMessageFeed) or from a
 * growing file (Poll). Poll keeps its offset, line number and skipping state between calls and
 * passes a line only once TakeLine has dealt with it, so a full queue delays feed lines instead of
 * losing them.
 */
#include "engine/platform/NativeMessages.h"

#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"

#include "engine/core/Json.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

namespace rf {

bool IsOperationName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

NativeCall NativeMessages::Post(NativeMessage message) {
    if (message.object.empty() || message.object.size() > kMaxObjectName)
        return NativeCall::Failed("message without a usable object name");
    // Read as unsigned, so the bytes of UTF-8 letters (0x80 and up) are not negative and do not
    // fall under 0x20.
    for (unsigned char c : message.object)
        if (c < 0x20 || c == 0x7F) return NativeCall::Failed("control character in object name");
    if (!IsOperationName(message.method))
        return NativeCall::Failed("message without a usable operation name");
    if (message.text.size() > kMaxTextBytes) return NativeCall::Failed("message text too long");
    bool spellBegins = false;
    {
        std::lock_guard lock(mutex_);
        if (pending_.size() < kMaxPending) {
            pending_.push_back(std::move(message));
            return NativeCall::Done();
        }
        // Only the first refusal since the last drain sees 0 here: ten refusals in a row give one
        // warning now and the count 10 in TakeAll. The logging itself waits until the lock is
        // released.
        spellBegins = dropped_++ == 0;
    }
    if (spellBegins) Log::Warning(kDropsBeganText, kMaxPending);
    return NativeCall::Failed(kQueueFull);
}

NativeCall NativeMessages::PostToHub(std::string json) {
    return Post({Game().nativeHubObject, Game().nativeHubMethod, std::move(json)});
}

std::vector<NativeMessage> NativeMessages::TakeAll() {
    std::vector<NativeMessage> taken;
    std::size_t dropped = 0;
    {
        // The queue and the drop count are reset under one lock, so a refusal belongs either to
        // this drain or to the next one.
        std::lock_guard lock(mutex_);
        taken.swap(pending_);
        std::swap(dropped, dropped_);
    }
    if (dropped > 0) Log::Warning(kDropsEndedText, dropped);
    return taken;
}

std::size_t NativeMessages::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

bool NativeMessages::Full() const {
    std::lock_guard lock(mutex_);
    // This is a snapshot: another thread may fill the queue before the caller posts, so the result
    // of Post still has to be checked.
    return pending_.size() >= kMaxPending;
}

namespace {

// Reads one feed line into a message; answers the reason when it cannot.
std::string ReadFeedLine(std::string_view line, NativeMessage& out) {
    Result<Json> parsed = json::TryParse(line);
    if (!parsed) return parsed.Error() == json::kMalformedJson ? "not JSON" : parsed.Error();
    const Json& j = *parsed;
    if (!j.is_object()) return "not a JSON object";
    auto text = j.find("text");
    if (text == j.end()) return "no \"text\"";
    // A string goes out without its quotes, any other value as its JSON text: "a" gives a, and
    // [1,2] gives [1,2].
    out.text = text->is_string() ? text->get<std::string>() : text->dump();
    out.object = Game().nativeHubObject;
    out.method = Game().nativeHubMethod;
    // The hub's names are already in place, so a missing key keeps the default and a present one
    // must be a string.
    for (auto [key, target] : {std::pair{"object", &out.object}, {"method", &out.method}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_string()) return std::string("\"") + key + "\" is not a text";
        *target = it->get<std::string>();
    }
    return {};
}

// A feed line without its carriage return, or nothing for a blank or comment line.
std::optional<std::string_view> FeedEntry(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
    return line;
}

}  // namespace

NativeMessageFeedResult ParseNativeMessageFeed(std::string_view content,
                                               std::string_view sourceName, int firstLine) {
    NativeMessageFeedResult result;
    int number = firstLine;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        // A last line without a newline is still read here, whereas Poll waits for the newline.
        if (end == std::string_view::npos) end = content.size();
        if (auto line = FeedEntry(content.substr(start, end - start))) {
            NativeMessage message;
            std::string why = ReadFeedLine(*line, message);
            if (why.empty())
                result.messages.push_back(std::move(message));
            else
                result.errors.push_back(Log::Format("{0}:{1}: {2}", sourceName, number, why));
        }
        // Blank, comment and bad lines count too, so the numbers in the errors match the source.
        ++number;
        start = end + 1;
    }
    return result;
}

NativeMessageFeed::NativeMessageFeed(std::filesystem::path path) : path_(std::move(path)) {}

// True means the line is finished with, even if it was blank or bad; the caller then moves past
// it.
bool NativeMessageFeed::TakeLine(std::string_view text, NativeMessages& into, int& posted) {
    auto line = FeedEntry(text);
    if (!line) return true;
    // Tested before parsing, so a line that has to wait is not parsed, or reported as bad, again
    // on every poll.
    if (into.Full()) return false;
    NativeMessage message;
    if (std::string why = ReadFeedLine(*line, message); !why.empty()) {
        Log::Error("Native message feed: {0}:{1}: {2}", path_.string(), line_, why);
        return true;
    }
    NativeCall call = into.Post(std::move(message));
    if (call) {
        ++posted;
    } else if (call.error == NativeMessages::kQueueFull) {
        return false;  // filled from another thread meanwhile
    } else {
        Log::Error("Native message feed: {0}:{1}: message dropped ({2})", path_.string(), line_,
                   call.error);
    }
    return true;
}

int NativeMessageFeed::Poll(NativeMessages& into) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    if (ec) return 0;
    if (size < offset_) {  // The file was replaced or cut: read it from the top.
        offset_ = 0;
        line_ = 1;
        skipping_ = false;
        // The largest value stands for "not idle", so the new content is not mistaken for a size
        // already dealt with.
        idleSize_ = ~std::uintmax_t(0);
    }
    // Nothing was added since the last poll read up to a line still being written.
    if (size == idleSize_ || size == offset_) return 0;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return 0;
    int posted = 0;
    std::size_t budget = kMaxPollBytes;
    std::string chunk;
    while (offset_ < size && budget > 0) {
        // One byte more than the limit is asked for, so a line of exactly 1048576 bytes still
        // arrives with its newline. A piece of 1048577 bytes without a newline therefore proves
        // that the line is too long.
        const auto want = static_cast<std::size_t>(
            std::min<std::uintmax_t>({size - offset_, kMaxLineBytes + 1, budget}));
        chunk.resize(want);
        // A short read leaves the stream in a failed state, in which seeking would not work.
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset_));
        in.read(chunk.data(), static_cast<std::streamsize>(want));
        // The file may have shrunk since its size was taken, so only the bytes really read are
        // kept.
        chunk.resize(static_cast<std::size_t>(in.gcount()));
        if (chunk.empty()) break;
        // Counts bytes read, not bytes consumed: a partial line at the end of a piece is read
        // again with the next piece and counts twice.
        budget -= chunk.size();
        std::size_t used = 0;  // bytes of whole lines handled in this piece
        // The rest of an overlong line is passed over, piece by piece and across polls if need be,
        // until its newline turns up.
        if (skipping_) {
            const std::size_t newline = chunk.find('\n');
            if (newline == std::string::npos) {
                offset_ += chunk.size();
                continue;
            }
            used = newline + 1;
            skipping_ = false;
            ++line_;
        }
        bool waiting = false;
        for (std::size_t newline; (newline = chunk.find('\n', used)) != std::string::npos;) {
            if (!TakeLine(std::string_view(chunk).substr(used, newline - used), into, posted)) {
                waiting = true;
                break;
            }
            used = newline + 1;
            ++line_;
        }
        // Only handled lines are passed, so a line that must wait is again the first one at
        // offset_, and line_ is its number.
        offset_ += used;
        if (waiting) return posted;  // the queue is full: the rest waits in the file
        const std::size_t rest = chunk.size() - used;
        // Only possible with used at 0, as a piece is at most one byte longer than the limit.
        if (rest > kMaxLineBytes) {
            Log::Warning(kLongLineText, Log::Format("{0}:{1}", path_.string(), line_),
                         kMaxLineBytes);
            skipping_ = true;
            offset_ += rest;
        } else if (used == 0) {
            break;  // only the start of a line that is still being written
        }
    }
    // Remembered only when nothing more can be done until the file grows. If the budget ran out
    // first, the next poll must go on although the size is unchanged.
    if (offset_ >= size || (!skipping_ && budget > 0)) idleSize_ = size;
    return posted;
}

}  // namespace rf
