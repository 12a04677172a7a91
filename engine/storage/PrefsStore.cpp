#include "engine/storage/PrefsStore.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/UrlEscape.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/LogCheckpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

namespace rf {

struct PrefsFailure {
    int code = 0;
    std::string text;
};

namespace {

constexpr int kSchemaVersion = 1;
// Opening may wait for another process a while; a commit at the end of a frame may not.
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr int kCommitBusyTimeoutMs = 50;
constexpr const char* kDamagedSuffix = ".damaged-";

enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// No CHECK on kind: it makes each upsert several times slower, and Load skips unknown kinds.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL, "
    "value) WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM prefs";

bool IsBusy(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The only verdicts that make a file damaged. Anything else (a full disk, an I/O error, no
// memory, a lock) says nothing about the file, which is then left as it is.
bool IsDamage(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Failures that say this process may not write (or open) the file, not that the file is bad.
bool IsAccessDenied(int code) {
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM ||
           code == SQLITE_AUTH;
}

// A URI that opens a file for reading only, with the given query.
std::string ReadUriOf(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#')
            AppendPercentEscaped(uri, static_cast<std::uint8_t>(c));
        else
            uri += c;
    }
    return uri + query;
}

// Read-only and immutable: no log, index or lock file is made beside the file, and the log is not
// read either (right for a file whose log is empty).
std::string ImmutableUri(const std::filesystem::path& file) {
    return ReadUriOf(file, "?mode=ro&immutable=1");
}

// Read-only through the log; SQLite makes the log's index beside the file when it is missing.
std::string ReadOnlyUri(const std::filesystem::path& file) {
    return ReadUriOf(file, "?mode=ro");
}

std::filesystem::path Beside(const std::filesystem::path& file, const char* suffix) {
    return file.string() + suffix;
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

// Which of the files SQLite keeps beside a database (the log and its shared-memory index) exist.
struct SideFiles {
    bool log = false;
    bool index = false;

    static SideFiles Of(const std::filesystem::path& file) {
        std::error_code ec;
        return {std::filesystem::exists(Beside(file, "-wal"), ec),
                std::filesystem::exists(Beside(file, "-shm"), ec)};
    }

    // Removes the side files that were not there before and that a connection of this process
    // made and left: an index always (it is rebuilt from the log), a log only when empty. Left
    // behind, one made by a run that could not write the file keeps that file's permissions and
    // can stop a later run from writing.
    void RemoveMadeSince(const std::filesystem::path& file) const {
        const SideFiles now = Of(file);
        std::error_code ec;
        if (now.index && !index) std::filesystem::remove(Beside(file, "-shm"), ec);
        if (now.log && !log && SizeOf(Beside(file, "-wal")) == 0)
            std::filesystem::remove(Beside(file, "-wal"), ec);
    }
};

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

PrefsFailure ErrorText(sqlite3* db, int code) {
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return PrefsFailure{code, Log::Format("{0} ({1})", text, code)};
}

bool Exec(sqlite3* db, const char* sql, PrefsFailure& why) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    why = PrefsFailure{
        rc, Log::Format("{0}: {1} ({2})", sql, message ? message : sqlite3_errstr(rc), rc)};
    sqlite3_free(message);
    return false;
}

// Moves a file to a name nobody holds, never replacing an existing file.
bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) {
        errno = EEXIST;
        return false;
    }
    std::filesystem::rename(from, to, ec);
    return !ec;
}

// A local date-time written with the pattern ({0} year, {1} month, ... {5} second).
std::string LocalTimeText(DateTime local, const char* pattern) {
    int year, month, day, hour, minute, second;
    local.ToCivil(year, month, day);
    local.ToClock(hour, minute, second);
    return Log::Format(pattern, year, month, day, hour, minute, second);
}

// The engine's clock now, as 20240305-143000.
std::string Stamp() {
    return LocalTimeText(DateTime::Now(), "{0:04}{1:02}{2:02}-{3:02}{4:02}{5:02}");
}

const char* KindName(std::size_t index) {
    constexpr const char* kNames[] = {"an integer", "a float", "a string"};
    return index < std::size(kNames) ? kNames[index] : "another kind";
}

}  // namespace

enum class PrefsOpenOutcome : int {
    Loaded,       // on the file, saving
    Busy,         // another process holds the file
    Damaged,      // corrupt, not a database, or failing its check
    ReadOnly,     // this process may not write the file; its values were read
    Unavailable,  // the file cannot be written now (full disk, I/O error, no memory); values read
    Unreadable,   // nothing could be read; the file is left as it is
};

struct PrefsStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* clear = nullptr;
    ~Statements() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_finalize(clear);
    }
};

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    Close();
}

template <class T>
const T* PrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (const T* value = std::get_if<T>(&it->second)) return value;
    if (warnedKinds_.find(key) == warnedKinds_.end()) {
        warnedKinds_.emplace(key);
        Log::Warning("Preferences: '{0}' holds {1}, not {2}; the default is read", it->first,
                     KindName(it->second.index()), KindName(Value(T{}).index()));
    }
    return nullptr;
}

std::filesystem::path PrefsStore::LastGoodPath() const {
    return file_.empty() ? file_ : Beside(file_, kLastGoodSuffix);
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t fallback) const {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    const float* v = Find<float>(key);
    return v ? *v : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(fallback);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Store(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkChanged(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

void PrefsStore::Store(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Bitwise for floats, so that NaN and -0 are stored when set.
        bool same = it->second.index() == value.index();
        if (same) {
            if (auto* f = std::get_if<float>(&value))
                same = std::memcmp(f, &std::get<float>(it->second), sizeof(float)) == 0;
            else
                same = it->second == value;
        }
        if (same) return;
        it->second = std::move(value);
    }
    MarkChanged(key);
}

void PrefsStore::MarkChanged(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PrefsStore::Open(const std::filesystem::path& file) {
    Close();
    file_ = file;
    setAside_.clear();
    savingOff_.clear();
    values_.clear();
    dirty_.clear();
    warnedKinds_.clear();
    clearAll_ = false;
    failing_ = false;
    copiedThisRun_ = false;
    committedSinceCopy_ = false;
    copyFailing_ = false;

    PrefsFailure why;
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
        const SideFiles before = SideFiles::Of(file_);
        const PrefsOpenOutcome outcome = OpenExisting(why);
        // Only what this run made goes; what another process holds stays.
        if (outcome != PrefsOpenOutcome::Busy && outcome != PrefsOpenOutcome::Loaded)
            before.RemoveMadeSince(file_);
        switch (outcome) {
            case PrefsOpenOutcome::Loaded:
                return true;
            case PrefsOpenOutcome::Damaged:
                return ReplaceDamaged(why);
            case PrefsOpenOutcome::Busy:
                SavingOff(
                    Log::Format("{0} is in use by another process ({1}); this run keeps its "
                                "preferences in memory only",
                                file_.string(), why.text));
                return false;
            case PrefsOpenOutcome::ReadOnly:
                SavingOff(Log::Format(
                    "{0} cannot be written ({1}); this run uses its values but saving is off",
                    file_.string(), why.text));
                return false;
            case PrefsOpenOutcome::Unavailable:
                SavingOff(
                    Log::Format("{0} cannot be written now ({1}); the file is left as it "
                                "is and this run uses its values, but saving is off",
                                file_.string(), why.text));
                return false;
            case PrefsOpenOutcome::Unreadable:
                SavingOff(
                    Log::Format("{0} cannot be opened ({1}); the file is left as it is and "
                                "this run keeps its preferences in memory only",
                                file_.string(), why.text));
                return false;
        }
    }
    if (!OpenFresh(why)) {
        CloseDatabase();
        SavingOff(
            Log::Format("cannot create {0} ({1}); this run keeps its preferences in memory "
                        "only",
                        file_.string(), why.text));
        return false;
    }
    return true;
}

void PrefsStore::SavingOff(std::string reason) {
    Log::Error("Preferences: {0}", reason);
    savingOff_ = std::move(reason);
}

PrefsOpenOutcome PrefsStore::OpenExisting(PrefsFailure& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) {
        why = PrefsFailure{SQLITE_NOTADB, "it is not a file"};
        return PrefsOpenOutcome::Damaged;
    }
    // A file this process may not write is only read, so that no log or index is made beside it
    // with its permissions, which a later run allowed to write could not write.
    if (::access(file_.c_str(), W_OK) != 0) {
        why = PrefsFailure{SQLITE_READONLY, "the file is write-protected"};
        return ReadWithoutWriting(why, PrefsOpenOutcome::ReadOnly);
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        sqlite3_extended_result_codes(db_, 0);
        sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
        ok = CheckAndLoad(why);
    } else {
        why = ErrorText(db_, rc);
    }
    // SQLite opens a file it cannot write for reading (a read-only mount): its values are used.
    const bool readOnly = ok && sqlite3_db_readonly(db_, "main") == 1;
    // A file that holds no preferences at all where a last good copy stands was emptied.
    if (ok && !readOnly && !hadTable_ && std::filesystem::is_regular_file(LastGoodPath(), ec)) {
        CloseDatabase();
        why = PrefsFailure{SQLITE_NOTADB,
                           SizeOf(file_) == 0 ? "it is empty" : "it holds no preferences"};
        return PrefsOpenOutcome::Damaged;
    }
    if (ok && !readOnly && Configure(why)) return PrefsOpenOutcome::Loaded;
    CloseDatabase();
    if (readOnly) {
        why = PrefsFailure{SQLITE_READONLY, "the file cannot be written"};
        return ReadWithoutWriting(why, PrefsOpenOutcome::ReadOnly);
    }
    if (IsBusy(why.code)) return PrefsOpenOutcome::Busy;
    if (IsDamage(why.code)) return PrefsOpenOutcome::Damaged;
    return ReadWithoutWriting(
        why, IsAccessDenied(why.code) ? PrefsOpenOutcome::ReadOnly : PrefsOpenOutcome::Unavailable);
}

PrefsOpenOutcome PrefsStore::ReadWithoutWriting(PrefsFailure& why, PrefsOpenOutcome readable) {
    const PrefsFailure cause = why;
    // A log that holds commits is part of the file: read through it (SQLite makes the log's
    // index for that; Open removes it again).
    const bool logHasCommits = SizeOf(Beside(file_, "-wal")) > 0;
    if (logHasCommits) {
        if (ReadUri(ReadOnlyUri(file_), why)) {
            why = cause;
            return readable;
        }
        if (IsDamage(why.code)) return PrefsOpenOutcome::Damaged;
    }
    if (ReadUri(ImmutableUri(file_), why)) {
        why = cause;
        return readable;
    }
    // Read without its log, a file may be caught half checkpointed: only a file whose log is
    // empty is judged by this read.
    if (IsDamage(why.code) && !logHasCommits) return PrefsOpenOutcome::Damaged;
    why = PrefsFailure{cause.code, cause.text + "; reading it: " + why.text};
    return PrefsOpenOutcome::Unreadable;
}

bool PrefsStore::ReadUri(const std::string& uri, PrefsFailure& why) {
    values_.clear();
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        sqlite3_extended_result_codes(db_, 0);
        ok = CheckAndLoad(why);
    } else {
        why = ErrorText(db_, rc);
    }
    CloseDatabase();
    if (!ok) values_.clear();
    return ok;
}

bool PrefsStore::ReplaceDamaged(const PrefsFailure& damage) {
    values_.clear();
    SetAside();
    PrefsFailure copyWhy;
    const bool restored = LoadLastGood(copyWhy);
    std::string start;
    if (restored) {
        struct stat info {};
        std::time_t when = ::stat(LastGoodPath().c_str(), &info) == 0 ? info.st_mtime : 0;
        start = Log::Format(
            "its last good copy of {0} is restored",
            LocalTimeText(DateTime::FromSystem(std::chrono::system_clock::from_time_t(when)),
                          "{0:04}-{1:02}-{2:02} {3:02}:{4:02}:{5:02}"));
    } else if (copyWhy.code != 0) {
        start = Log::Format(
            "its last good copy cannot be read either ({0}); starting with defaults", copyWhy.text);
    } else {
        start = "starting with defaults";
    }
    if (setAside_.empty()) {
        // Never write over the damaged file.
        SavingOff(
            Log::Format("{0} cannot be read ({1}) and cannot be moved aside; {2}, but "
                        "saving is off",
                        file_.string(), damage.text, start));
        return false;
    }
    Log::Error("Preferences: {0} cannot be read ({1}); the damaged file is kept as {2}; {3}",
               file_.string(), damage.text, setAside_.string(), start);
    PrefsFailure why;
    if (!OpenFresh(why)) {
        CloseDatabase();
        SavingOff(
            Log::Format("cannot create {0} ({1}); this run keeps its preferences in memory "
                        "only",
                        file_.string(), why.text));
        return false;
    }
    if (restored) {
        for (const auto& entry : values_) dirty_.insert(entry.first);
        Commit();
    }
    return true;
}

bool PrefsStore::LoadLastGood(PrefsFailure& why) {
    std::error_code ec;
    const std::filesystem::path copy = LastGoodPath();
    if (!std::filesystem::is_regular_file(copy, ec)) {
        why = PrefsFailure{};
        return false;
    }
    // The copy is read as it stands: nothing is made beside it, nothing in it changes.
    const std::filesystem::path file = file_;
    file_ = copy;
    bool ok = ReadUri(ImmutableUri(copy), why);
    file_ = file;
    if (ok && !hadTable_) {
        why = PrefsFailure{SQLITE_NOTADB, "it holds no preferences"};
        ok = false;
    }
    if (!ok) values_.clear();
    return ok;
}

bool PrefsStore::CheckAndLoad(PrefsFailure& why) {
    // The first read finds out whether this is a database at all; a lock held elsewhere is not
    // damage, so that file is left alone.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            if (text && verdict.empty()) verdict = reinterpret_cast<const char*>(text);
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) why = ErrorText(db_, rc);
    sqlite3_finalize(check);
    if (rc == SQLITE_OK && verdict != "ok")
        why = PrefsFailure{SQLITE_CORRUPT, "integrity check: " + verdict};
    // Everything is read before anything is written, so a file found damaged stays as it was.
    bool ok = rc == SQLITE_OK && verdict == "ok";
    hadTable_ = false;
    if (ok) {
        int tables = 0;
        bool ours = false;
        sqlite3_stmt* list = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1,
                                &list, nullptr);
        while (rc == SQLITE_OK && sqlite3_step(list) == SQLITE_ROW) {
            ++tables;
            auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
            ours = ours || (name && std::strcmp(name, "prefs") == 0);
        }
        sqlite3_finalize(list);
        if (tables > 0 && !ours) {
            why = PrefsFailure{SQLITE_NOTADB, "it holds no preferences table"};
            ok = false;
        } else if (ours) {
            hadTable_ = true;
            ok = Load(why);
        }
    }
    return ok;
}

bool PrefsStore::OpenFresh(PrefsFailure& why) {
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = ErrorText(db_, rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    return Configure(why) && Load(why);
}

bool PrefsStore::Configure(PrefsFailure& why) {
    sqlite3_stmt* mode = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    std::string journal;
    if (rc == SQLITE_OK && (rc = sqlite3_step(mode)) == SQLITE_ROW)
        journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    sqlite3_finalize(mode);
    if (journal.empty()) {
        why = ErrorText(db_, rc == SQLITE_ROW ? SQLITE_ERROR : rc);
        return false;
    }
    if (journal != "wal")
        Log::Warning("Preferences: {0} uses the {1} journal (no write-ahead log here)",
                     file_.string(), journal);
    if (!Exec(db_, "PRAGMA synchronous=FULL", why)) return false;
    if (!Exec(db_, kCreateSql, why)) return false;
    std::string version = Log::Format("PRAGMA user_version={0}", kSchemaVersion);
    if (!Exec(db_, version.c_str(), why)) return false;

    statements_ = std::make_unique<Statements>();
    for (auto [sql, slot] :
         {std::pair{kUpsertSql, &statements_->upsert}, std::pair{kDeleteSql, &statements_->erase},
          std::pair{kClearSql, &statements_->clear}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) {
            why = ErrorText(db_, rc);
            return false;
        }
    }
    sqlite3_busy_timeout(db_, kCommitBusyTimeoutMs);
    // Commits are copied from the log into the file in the background, so that closing (when
    // the game quits) finds nothing left to copy and does not wait for the disk.
    if (journal == "wal") checkpointer_ = std::make_unique<LogCheckpointer>(file_);
    return true;
}

bool PrefsStore::Load(PrefsFailure& why) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectSql, -1, &select, nullptr);
    if (rc == SQLITE_ERROR) {
        // A prefs table without the store's columns: a database of something else.
        why = PrefsFailure{SQLITE_NOTADB,
                           "its prefs table is not the store's: " + ErrorText(db_, rc).text};
        return false;
    }
    int skipped = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(select)) != SQLITE_ROW) break;
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(select, 0));
        int kind = sqlite3_column_int(select, 1);
        int type = sqlite3_column_type(select, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max())
                values_[key] = static_cast<int32_t>(v);
            else
                ++skipped;
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
        } else if (kind == kKindFloat && type == SQLITE_NULL) {
            values_[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
        } else if (kind == kKindString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            auto* text = static_cast<const char*>(sqlite3_column_blob(select, 2));
            values_[key] = std::string(text ? text : "", sqlite3_column_bytes(select, 2));
        } else {
            ++skipped;
        }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) why = ErrorText(db_, rc);
    sqlite3_finalize(select);
    if (skipped > 0)
        Log::Warning("Preferences: {0} entries of {1} have an unreadable value and are ignored",
                     skipped, file_.string());
    return rc == SQLITE_OK;
}

bool PrefsStore::Commit() {
    if (!HasChanges()) return true;
    if (!db_) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    PrefsFailure why;
    auto run = [&](sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc == SQLITE_DONE) return true;
        why = ErrorText(db_, rc);
        return false;
    };
    bool ok = Exec(db_, "BEGIN IMMEDIATE", why);
    if (ok && clearAll_) ok = run(statements_->clear);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        if (found == values_.end()) {
            sqlite3_bind_text(statements_->erase, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            ok = run(statements_->erase);
            continue;
        }
        sqlite3_stmt* upsert = statements_->upsert;
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const Value& value = found->second;
        if (auto* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert, 2, kKindInt);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, kKindFloat);
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, kKindString);
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = run(upsert);
    }
    if (ok) ok = Exec(db_, "COMMIT", why);
    if (!ok) {
        PrefsFailure ignored;
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", ignored);
        // Once per failing spell: a full disk would otherwise log every frame.
        if (!failing_)
            Log::Error("Preferences: cannot write {0} ({1}); changes are kept and retried",
                       file_.string(), why.text);
        failing_ = true;
        return false;
    }
    if (failing_) Log::Info("Preferences: {0} is written again", file_.string());
    failing_ = false;
    dirty_.clear();
    clearAll_ = false;
    if (checkpointer_) checkpointer_->Wake();
    committedSinceCopy_ = true;
    if (!copiedThisRun_ || SteadySeconds() - lastCopyAt_ >= kLastGoodCopySeconds) SaveLastGood();
    return true;
}

void PrefsStore::SaveLastGood(bool flush) {
    copiedThisRun_ = true;
    committedSinceCopy_ = false;
    lastCopyAt_ = SteadySeconds();
    // The committed pages as one database image, log included, written whole or not at all.
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(db_, "main", &size, 0);
    const std::string_view bytes(reinterpret_cast<const char*>(image),
                                 static_cast<std::size_t>(size));
    FileWriteResult written = !image
                                  ? FileWriteResult(Fail(ErrorText(db_, sqlite3_errcode(db_)).text))
                              : flush ? WriteFileAtomic(LastGoodPath(), bytes)
                                      : WriteFileAtomicUnflushed(LastGoodPath(), bytes);
    sqlite3_free(image);
    if (!written && !copyFailing_)
        Log::Warning("Preferences: cannot keep a last good copy of {0} ({1})", file_.string(),
                     written.Error());
    copyFailing_ = !written;
}

void PrefsStore::Close() {
    if (!db_) return;
    // The last commit is on disk in the file's log; the copy of it is a spare, written without
    // waiting for the disk, so that quitting does not wait either.
    if (Commit() && committedSinceCopy_) SaveLastGood(false);
    CloseDatabase();
}

void PrefsStore::CloseDatabase() {
    checkpointer_.reset();
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::SetAside() {
    std::filesystem::path target;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = file_.filename().string() + kDamagedSuffix + Stamp();
        if (attempt > 0) name += Log::Format("-{0}", attempt);
        target = file_.parent_path() / name;
        if (MoveNoReplace(file_, target)) {
            setAside_ = target;
            break;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) return;
    }
    if (setAside_.empty()) return;
    // The log and journal belong to the damaged file: keep them beside it under its new name;
    // the shared-memory index is rebuilt from the log, so it goes.
    std::error_code ec;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path side = file_.string() + suffix;
        if (std::filesystem::exists(side, ec)) MoveNoReplace(side, setAside_.string() + suffix);
    }
    std::filesystem::remove(file_.string() + "-shm", ec);
}

}  // namespace rf
