#pragma once
// The engine's log: levels, composite formats ("{0}", "{1}") and sinks.

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// Severity of a log entry.
enum class LogLevel { Info, Warning, Error, Exception };

/// One log entry as sinks receive it.
struct LogEntry {
    LogLevel level;
    std::string text;
};

/// A destination for log entries.
using LogSink = std::function<void(const LogEntry&)>;

/// The process-wide log. Texts use composite formats: "{0}" is the first argument, "{1}" the
/// second.
class Log {
public:
    /// Writes an entry of the given level to every sink.
    static void Write(LogLevel level, std::string text);

    /// Formats and writes an information entry.
    template <class... A>
    static void Info(std::string_view format, A&&... args) {
        Write(LogLevel::Info, Format(format, std::forward<A>(args)...));
    }
    /// Formats and writes a warning entry.
    template <class... A>
    static void Warning(std::string_view format, A&&... args) {
        Write(LogLevel::Warning, Format(format, std::forward<A>(args)...));
    }
    /// Formats and writes an error entry.
    template <class... A>
    static void Error(std::string_view format, A&&... args) {
        Write(LogLevel::Error, Format(format, std::forward<A>(args)...));
    }
    /// Writes an exception entry for a caught exception (where names the boundary that caught it).
    static void Exception(std::string_view where, const std::exception& e);
    /// Writes an exception entry for an unknown exception object.
    static void ExceptionUnknown(std::string_view where);

    /// Formats a composite format text; a malformed format is returned as it stands.
    template <class... A>
    static std::string Format(std::string_view format, A&&... args) {
        if constexpr (sizeof...(A) == 0) {
            return std::string(format);
        } else {
            try {
                return fmt::format(fmt::runtime(format), std::forward<A>(args)...);
            } catch (const fmt::format_error&) {
                return std::string(format);
            }
        }
    }

    /// Adds a sink; returns an id for RemoveSink.
    static int AddSink(LogSink sink);
    /// Removes a sink added earlier.
    static void RemoveSink(int id);
    /// Turns the standard error sink on or off (on by default).
    static void SetStderrEnabled(bool enabled);
    /// Sets the minimum level printed to standard error.
    static void SetStderrLevel(LogLevel level);
    /// Opens a log file sink (appending); returns false when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    /// Closes the log file sink.
    static void CloseFile();
    /// Why a write to the log file failed (the file is closed then), or empty while it works.
    static std::string FileError();
    /// The text as a log line shows it: control characters are written as escapes (\n, \r,
    /// \x1b, \u0085), so a text from outside cannot forge a line or drive the terminal. Tabs
    /// stay as they are.
    static std::string Escaped(std::string_view text);
    /// Name of a level as printed ("Info", "Warning", "Error", "Exception").
    static const char* LevelName(LogLevel level);
};

/// Collects log entries while alive; tests read them line by line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every entry captured so far.
    std::vector<LogEntry> Entries() const;
    /// The texts of every entry captured so far.
    std::vector<std::string> Lines() const;
    /// The texts of the entries of one level.
    std::vector<std::string> Lines(LogLevel level) const;
    /// True when some entry's text equals the text exactly.
    bool Has(std::string_view text) const;
    /// True when some entry's text contains the piece.
    bool Contains(std::string_view piece) const;
    /// Number of entries whose text equals the text.
    int Count(std::string_view text) const;
    /// Number of entries of a level.
    int CountLevel(LogLevel level) const;
    /// Forgets what was captured.
    void Clear();

private:
    struct State;
    std::shared_ptr<State> state_;
    int sinkId_ = 0;
};

}  // namespace rf
