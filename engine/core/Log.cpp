/*
 * Delivers each log entry to standard error, to an optional append-only file and to the registered
 * sinks. One mutex-guarded state is shared by all callers, so entries may come from several
 * threads. Standard error and the file get the escaped text, while sinks get the entry as it was
 * written. LogCapture is built on top as one more sink, which copies entries into a store of its
 * own and answers queries from it.
 */
#include "engine/core/Log.h"

#include "engine/core/Hex.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

namespace rf {
namespace {

struct LogState {
    std::mutex mutex;
    // Ordered by id, and ids grow, so sinks run in the order they were added.
    std::map<int, LogSink> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Info;
    std::unique_ptr<std::ofstream> file;
    // Outlives the file it describes: a failed write closes the file but leaves the reason here
    // until the next successful OpenFile or CloseFile.
    std::string fileError;
};

// Built on first use, so code that logs during static initialization finds the state ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

std::string Log::Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a signed char would make UTF-8 bytes negative and the test against
        // 0x20 would escape them.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
            out += "\\x";
            AppendHexByte(out, c);
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F: the 8-bit controls, which some terminals obey as ESC sequences.
            const auto code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            AppendHexByte(out, code);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Prints under the lock, so lines from different threads do not mix, then calls copies of the
// sinks after releasing it. A sink may therefore log, add or remove sinks without deadlocking, but
// it may also still be called once just after its removal.
void Log::Write(LogLevel level, std::string text) {
    LogEntry entry{level, std::move(text)};
    std::vector<LogSink> sinks;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        // The comparison relies on the enumerators being declared in rising severity. The
        // threshold holds for standard error alone; the file receives every level.
        const bool toStderr = s.stderrEnabled && level >= s.stderrLevel;
        if (toStderr || s.file) {
            const std::string line = Escaped(entry.text);
            if (toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
            if (s.file) {
                // Cleared so that a leftover code from an earlier call is not reported as the
                // reason for this failure.
                errno = 0;
                *s.file << '[' << LevelName(level) << "] " << line << '\n';
                // Flushing each line makes a full disk, for example, show up at this entry rather
                // than at a later one.
                s.file->flush();
                if (!*s.file) {
                    // Later lines would fail the same way: stop writing and keep the reason.
                    s.fileError = errno ? std::strerror(errno) : "the write failed";
                    s.file.reset();
                }
            }
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(entry);
}

void Log::Exception(std::string_view where, const std::exception& e) {
    Write(LogLevel::Exception, fmt::format("{}: {}", where, e.what()));
}

void Log::ExceptionUnknown(std::string_view where) {
    Write(LogLevel::Exception, fmt::format("{}: unknown exception", where));
}

int Log::AddSink(LogSink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    // Ids start at 1 and are not handed out again after removal, so a stale id cannot remove a
    // newer sink.
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

void Log::SetStderrLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

bool Log::OpenFile(const std::string& path) {
    // Opened before the state is touched: if this fails, the current log file and its error stay
    // as they were.
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file = std::move(file);
    s.fileError.clear();
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.reset();
    s.fileError.clear();
}

std::string Log::FileError() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.fileError;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

// The sink holds its own reference to the store. A Write that copied the sink just before the
// destructor removed it can then still append without touching freed memory.
LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    auto state = state_;
    sinkId_ = Log::AddSink([state](const LogEntry& e) {
        std::lock_guard lock(state->mutex);
        state->entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

// Returns a copy taken under the lock; the queries below walk such a copy, so entries arriving
// meanwhile do not disturb them.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries;
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> out;
    for (auto& e : Entries()) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& e : Entries())
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Has(std::string_view text) const {
    return Count(text) > 0;
}

// An empty piece is found in any text, so it gives true as soon as one entry has been captured.
bool LogCapture::Contains(std::string_view piece) const {
    for (auto& e : Entries())
        if (e.text.find(piece) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : Entries())
        if (e.text == text) ++n;
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    int n = 0;
    for (auto& e : Entries())
        if (e.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->entries.clear();
}

}  // namespace rf
