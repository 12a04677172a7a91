#include "engine/storage/PrefsStore.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <cerrno>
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

enum class OpenOutcome { Loaded, Busy, Damaged, ReadOnly, Unreadable };

bool IsBusy(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Failures that say this process may not write (or open) the file, not that the file is bad.
bool IsAccessDenied(int code) {
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM ||
           code == SQLITE_AUTH;
}

// A URI that opens a file for reading only, with no log or lock files made beside it (for a
// folder this process cannot write).
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += Log::Format("%{0:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri + "?mode=ro&immutable=1";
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

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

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
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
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
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    failing_ = false;

    PrefsFailure why;
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
        switch (static_cast<OpenOutcome>(OpenExisting(why))) {
            case OpenOutcome::Loaded:
                return true;
            case OpenOutcome::Busy:
                Log::Error(
                    "Preferences: {0} is in use by another process ({1}); "
                    "this run keeps its preferences in memory only",
                    file_.string(), why.text);
                return false;
            case OpenOutcome::ReadOnly:
                Log::Error(
                    "Preferences: {0} cannot be written ({1}); this run uses its values but "
                    "saving is off",
                    file_.string(), why.text);
                return false;
            case OpenOutcome::Unreadable:
                Log::Error(
                    "Preferences: {0} cannot be opened ({1}); the file is left as it is and this "
                    "run keeps its preferences in memory only",
                    file_.string(), why.text);
                return false;
            case OpenOutcome::Damaged:
                values_.clear();
                SetAside();
                Log::Error(
                    "Preferences: {0} cannot be read ({1}); starting with defaults, "
                    "the damaged file is kept as {2}",
                    file_.string(), why.text,
                    setAside_.empty() ? std::string("(could not be moved)") : setAside_.string());
                if (setAside_.empty()) return false;  // never write over the damaged file
                break;
        }
    }
    if (!OpenFresh(why)) {
        Log::Error(
            "Preferences: cannot create {0} ({1}); this run keeps its preferences in "
            "memory only",
            file_.string(), why.text);
        CloseDatabase();
        return false;
    }
    return true;
}

int PrefsStore::OpenExisting(PrefsFailure& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) {
        why = PrefsFailure{SQLITE_NOTADB, "it is not a file"};
        return static_cast<int>(OpenOutcome::Damaged);
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        why = ErrorText(db_, rc);
        CloseDatabase();
        if (IsAccessDenied(rc)) return ReadImmutable(why);
        return static_cast<int>(OpenOutcome::Damaged);
    }
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    bool ok = CheckAndLoad(why);
    // SQLite opens a write-protected file for reading: its values are used, nothing is written.
    const bool readOnly = ok && sqlite3_db_readonly(db_, "main") == 1;
    if (ok && !readOnly && Configure(why)) return static_cast<int>(OpenOutcome::Loaded);
    CloseDatabase();
    if (readOnly) {
        why = PrefsFailure{SQLITE_READONLY, "the file is write-protected"};
        return static_cast<int>(OpenOutcome::ReadOnly);
    }
    if (IsBusy(why.code)) return static_cast<int>(OpenOutcome::Busy);
    if (!IsAccessDenied(why.code)) return static_cast<int>(OpenOutcome::Damaged);
    // The file may be sound but this process cannot make the log beside it: read it as it stands.
    values_.clear();
    return ReadImmutable(why);
}

int PrefsStore::ReadImmutable(PrefsFailure& why) {
    PrefsFailure denied = why;
    std::string uri = ImmutableUri(file_);
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        sqlite3_extended_result_codes(db_, 0);
        ok = CheckAndLoad(why);
    }
    CloseDatabase();
    if (ok) {
        why = denied;
        return static_cast<int>(OpenOutcome::ReadOnly);
    }
    values_.clear();
    if (rc != SQLITE_OK || IsAccessDenied(why.code)) {
        why = denied;
        return static_cast<int>(OpenOutcome::Unreadable);
    }
    return static_cast<int>(OpenOutcome::Damaged);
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
    return true;
}

bool PrefsStore::Load(PrefsFailure& why) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectSql, -1, &select, nullptr);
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
    return true;
}

void PrefsStore::Close() {
    if (!db_) return;
    Commit();
    CloseDatabase();
}

void PrefsStore::CloseDatabase() {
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
