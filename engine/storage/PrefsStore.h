#pragma once
// A key-value store of 32-bit integers, 32-bit floats and strings kept in one SQLite file.
//
// Values live in memory; changed keys are written in one transaction by Commit (the engine calls
// it at the end of every frame, at Save and at quit). The file runs in write-ahead-log mode with
// synchronous=FULL: a commit appends its pages to the log and syncs it once, so it is durable when
// Commit returns and atomic (all changed keys or none) whenever the process dies. The log is
// preferred over a rollback journal because a rollback commit syncs the journal, the file and the
// journal's removal, about three times the cost per frame that changes something. Where the file
// system cannot hold a log, SQLite keeps the rollback journal, still with synchronous=FULL.
//
// After the first commit of a run, then at most once a minute and at close, the committed store
// is copied whole beside the file (prefs.sqlite.last-good, through the atomic file write); a file
// found damaged at the next open is set aside and the store starts again from that copy.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rf {

class LogCheckpointer;

/// Why an operation on the store file failed: the SQLite code and a text for the log.
struct PrefsFailure;
/// How opening an existing store file ended.
enum class PrefsOpenOutcome : int;

/// One store of preferences: an in-memory cache in front of one SQLite file.
class PrefsStore {
public:
    /// File name of the store inside the data folder.
    static constexpr const char* kFileName = "prefs.sqlite";
    /// Added to the store's file name for its last good copy.
    static constexpr const char* kLastGoodSuffix = ".last-good";
    /// Least time between two last good copies made after commits (at close one is always made
    /// when something was committed since the last).
    static constexpr double kLastGoodCopySeconds = 60.0;

    /// A store with no file: values last until the process ends.
    PrefsStore();
    /// Commits what changed and closes the file.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Opens (or creates) the store file and loads it, replacing what the store held. A file
    /// SQLite finds corrupt or not a database (or that fails its integrity check) is moved aside
    /// under a new name and a fresh file started with the values of the last good copy, when one
    /// reads. A file that cannot be opened for writing now (write-protected, locked, a full disk,
    /// an I/O error, no memory) is left as it is: its values are read when they can be, without
    /// making any file beside it, and the store keeps working in memory without saving. Returns
    /// true when the store is on a file.
    bool Open(const std::filesystem::path& file);
    /// Commits what changed and closes the file; the values stay readable in memory.
    void Close();
    /// True while the store writes to a file.
    bool IsPersistent() const { return db_ != nullptr; }
    /// The file the store was asked to open.
    const std::filesystem::path& FilePath() const { return file_; }
    /// Where the last damaged file was moved to; empty when none was.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }
    /// The last good copy of the file: made after commits, read when the file is damaged.
    std::filesystem::path LastGoodPath() const;
    /// Why the store does not save to the file it was asked to open (the text logged); empty
    /// while it saves, or when it was never asked to open one.
    const std::string& SavingOffReason() const { return savingOff_; }

    /// The integer stored under key; fallback when absent or stored as another kind.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    /// The float stored under key; fallback when absent or stored as another kind.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    /// The string stored under key; fallback when absent or stored as another kind.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// Stores an integer under key, replacing any value of any kind.
    void SetInt(std::string_view key, int32_t value);
    /// Stores a float under key, replacing any value of any kind.
    void SetFloat(std::string_view key, float value);
    /// Stores a string under key, replacing any value of any kind.
    void SetString(std::string_view key, std::string_view value);
    /// True when some value is stored under key.
    bool HasKey(std::string_view key) const;
    /// Removes the value stored under key.
    void DeleteKey(std::string_view key);
    /// Removes every value.
    void DeleteAll();
    /// Number of keys stored.
    size_t Count() const { return values_.size(); }

    /// True when some change waits for the next commit.
    bool HasChanges() const { return clearAll_ || !dirty_.empty(); }
    /// Writes every change in one transaction, then refreshes the last good copy when it is due.
    /// On failure nothing is written, the changes stay pending for the next commit and an error
    /// is logged; returns false then.
    bool Commit();

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
    struct Statements;

    template <class T>
    const T* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);
    void MarkChanged(std::string_view key);
    PrefsOpenOutcome OpenExisting(PrefsFailure& why);
    PrefsOpenOutcome ReadWithoutWriting(PrefsFailure& why, PrefsOpenOutcome readable);
    bool ReadUri(const std::string& uri, PrefsFailure& why);
    bool CheckAndLoad(PrefsFailure& why);
    bool ReplaceDamaged(const PrefsFailure& damage);
    bool LoadLastGood(PrefsFailure& why);
    bool OpenFresh(PrefsFailure& why);
    bool Configure(PrefsFailure& why);
    bool Load(PrefsFailure& why);
    // Copies the committed state beside the file; flush: wait until it is on disk.
    void SaveLastGood(bool flush = true);
    void SavingOff(std::string reason);
    void SetAside();
    void CloseDatabase();

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::string savingOff_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<LogCheckpointer> checkpointer_;
    Map values_;
    KeySet dirty_;
    mutable KeySet warnedKinds_;  // keys read as another kind, warned once each
    bool clearAll_ = false;
    bool failing_ = false;
    bool hadTable_ = false;  // the last file loaded held the preferences table
    bool copiedThisRun_ = false;
    bool committedSinceCopy_ = false;
    bool copyFailing_ = false;
    double lastCopyAt_ = 0;  // steady-clock seconds
};

}  // namespace rf
