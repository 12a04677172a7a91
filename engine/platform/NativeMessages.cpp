#include "engine/platform/NativeMessages.h"

#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"

#include "engine/core/Json.h"

#include <fstream>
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
    for (unsigned char c : message.object)
        if (c < 0x20 || c == 0x7F) return NativeCall::Failed("control character in object name");
    if (!IsOperationName(message.method))
        return NativeCall::Failed("message without a usable operation name");
    if (message.text.size() > kMaxTextBytes) return NativeCall::Failed("message text too long");
    std::lock_guard lock(mutex_);
    if (pending_.size() >= kMaxPending) return NativeCall::Failed("message queue full");
    pending_.push_back(std::move(message));
    return NativeCall::Done();
}

NativeCall NativeMessages::PostToHub(std::string json) {
    return Post({Game().nativeHubObject, Game().nativeHubMethod, std::move(json)});
}

std::vector<NativeMessage> NativeMessages::TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<NativeMessage> taken;
    taken.swap(pending_);
    return taken;
}

std::size_t NativeMessages::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

namespace {

// Reads one feed line into a message; answers the reason when it cannot.
std::string ReadFeedLine(std::string_view line, NativeMessage& out) {
    std::string why;
    std::optional<Json> parsed = json::TryParse(line, &why);
    if (!parsed) return why == "malformed JSON" ? "not JSON" : why;
    const Json& j = *parsed;
    if (!j.is_object()) return "not a JSON object";
    auto text = j.find("text");
    if (text == j.end()) return "no \"text\"";
    out.text = text->is_string() ? text->get<std::string>() : text->dump();
    out.object = Game().nativeHubObject;
    out.method = Game().nativeHubMethod;
    for (auto [key, target] : {std::pair{"object", &out.object}, {"method", &out.method}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_string()) return std::string("\"") + key + "\" is not a text";
        *target = it->get<std::string>();
    }
    return {};
}

}  // namespace

NativeMessageFeedResult ParseNativeMessageFeed(std::string_view content,
                                               std::string_view sourceName, int firstLine) {
    NativeMessageFeedResult result;
    int number = firstLine;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] != '#') {
            NativeMessage message;
            std::string why = ReadFeedLine(line, message);
            if (why.empty())
                result.messages.push_back(std::move(message));
            else
                result.errors.push_back(Log::Format("{0}:{1}: {2}", sourceName, number, why));
        }
        ++number;
        start = end + 1;
    }
    return result;
}

NativeMessageFeed::NativeMessageFeed(std::filesystem::path path) : path_(std::move(path)) {}

int NativeMessageFeed::Poll(NativeMessages& into) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path_, ec);
    if (ec) return 0;
    if (size < offset_) {  // The file was replaced or cut: read it from the top.
        offset_ = 0;
        line_ = 1;
    }
    if (size == offset_) return 0;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return 0;
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string chunk(static_cast<std::size_t>(size - offset_), '\0');
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    chunk.resize(static_cast<std::size_t>(in.gcount()));
    // Only whole lines: a line still being written is read on a later poll.
    std::size_t lastNewline = chunk.rfind('\n');
    if (lastNewline == std::string::npos) return 0;
    chunk.resize(lastNewline + 1);
    offset_ += chunk.size();
    NativeMessageFeedResult feed = ParseNativeMessageFeed(chunk, path_.string(), line_);
    for (char c : chunk)
        if (c == '\n') ++line_;
    for (const std::string& error : feed.errors) Log::Error("Native message feed: {0}", error);
    int posted = 0;
    for (NativeMessage& message : feed.messages) {
        NativeCall call = into.Post(std::move(message));
        if (call)
            ++posted;
        else
            Log::Error("Native message feed: message dropped ({0})", call.error);
    }
    return posted;
}

}  // namespace rf
