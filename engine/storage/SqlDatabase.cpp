/*
 * Wraps SQLite's C interface so that failures come back as results with a message and a code.
 * Prepare compiles one statement and hands it to a SqlStatement, which owns it; Bind then fills
 * its parameters, and Step is called until it gives false. Execute and Query walk that whole path
 * themselves: the first passes over the rows, the second copies them out. A statement keeps the
 * connection it was prepared on and reads its error text from there.
 */
#include "engine/storage/SqlDatabase.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace rf {
namespace {

// A call that meets another connection's lock can keep retrying for this long before it fails with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;

// Message and extended code describe the connection's most recent call, so this must run before
// anything else is done with db, closing included. Without a handle the plain code alone is turned
// into text.
Failure ErrorOf(sqlite3* db, int code, std::string_view doing) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return Fail(Log::Format("{0}: {1}", doing, message ? message : "unknown error"),
                db ? sqlite3_extended_errcode(db) : code);
}

Failure NotOpen() {
    return Fail("the database is not open", SQLITE_MISUSE);
}

int BindOne(sqlite3_stmt* s, int index, const SqlValue& value) {
    return std::visit(
        [&](const auto& v) -> int {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>) {
                return sqlite3_bind_null(s, index);
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                return sqlite3_bind_int64(s, index, v);
            } else if constexpr (std::is_same_v<V, double>) {
                return sqlite3_bind_double(s, index, v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                // SQLITE_TRANSIENT makes SQLite copy the bytes during the call: the caller's list
                // of values may be gone while the statement is still being stepped.
                return sqlite3_bind_text64(s, index, v.data(), v.size(), SQLITE_TRANSIENT,
                                           SQLITE_UTF8);
            } else {
                return sqlite3_bind_blob64(s, index, v.data(), v.size(), SQLITE_TRANSIENT);
            }
        },
        value);
}

}  // namespace

// The source is left null, and finalising null does nothing, so the statement is finalised once,
// by its new owner.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    // Without this test a self-assignment would finalise the very statement it is meant to keep.
    if (this != &other) {
        sqlite3_finalize(statement_);
        db_ = std::exchange(other.db_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(statement_);
}

Result<> SqlStatement::Bind(std::initializer_list<SqlValue> values) {
    if (!statement_) return NotOpen();
    // SQLite refuses to bind to a statement that was stepped and not reset. The return value only
    // repeats a failure of the previous run, which Step has already given, so it is not checked.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    // This is the largest parameter index, so a repeated name counts once: "a = :x OR b = :x"
    // takes one value.
    const int wanted = sqlite3_bind_parameter_count(statement_);
    if (static_cast<int>(values.size()) != wanted)
        return Fail(
            Log::Format("the statement takes {0} values, {1} were given", wanted, values.size()),
            SQLITE_RANGE);
    // Parameters are numbered from 1, while columns are numbered from 0.
    int index = 1;
    for (const SqlValue& value : values) {
        int code = BindOne(statement_, index, value);
        if (code != SQLITE_OK)
            return ErrorOf(db_, code, Log::Format("cannot bind value {0}", index));
        ++index;
    }
    return {};
}

Result<bool> SqlStatement::Step() {
    if (!statement_) return NotOpen();
    int code = sqlite3_step(statement_);
    // The row's columns can be read until the next Step or Bind.
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    return ErrorOf(db_, code, "the statement failed");
}

int SqlStatement::ColumnCount() const {
    return statement_ ? sqlite3_column_count(statement_) : 0;
}

std::string SqlStatement::ColumnName(int column) const {
    const char* name = statement_ ? sqlite3_column_name(statement_, column) : nullptr;
    return name ? name : "";
}

SqlValue SqlStatement::Column(int column) const {
    // The type is asked before a value is read, because reading may convert the value and leave
    // its type undefined.
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement_, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement_, column);
        case SQLITE_TEXT: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
            // The length is asked after the text, so that it counts the bytes of the UTF-8 form.
            // The copy is needed because the next step invalidates the pointer.
            return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
        }
        case SQLITE_BLOB: {
            auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
            return std::vector<std::uint8_t>(bytes,
                                             bytes + sqlite3_column_bytes(statement_, column));
        }
        default:
            return nullptr;
    }
}

SqlDatabase::~SqlDatabase() {
    Close();
}

Result<> SqlDatabase::Open(const std::filesystem::path& file) {
    // The earlier database goes first, so a failed Open leaves this object closed, not on the old
    // file.
    Close();
    sqlite3* db = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE;
    int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. It holds the message, so the
        // error is built before the handle is closed.
        Failure error = ErrorOf(db, code, Log::Format("cannot open {0}", file.string()));
        sqlite3_close_v2(db);
        return error;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // No statement may load an extension or reach another file through ATTACH.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    db_ = db;
    file_ = file;
    return {};
}

void SqlDatabase::Close() {
    if (!db_) return;
    sqlite3_close_v2(db_);  // statements still alive close it when they are finalised
    db_ = nullptr;
    file_.clear();
}

Result<SqlStatement> SqlDatabase::Prepare(SqlText sql) {
    if (!db_) return NotOpen();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    std::string_view text = sql.View();
    int code =
        sqlite3_prepare_v2(db_, text.data(), static_cast<int>(text.size()), &statement, &tail);
    if (code != SQLITE_OK) return ErrorOf(db_, code, "cannot prepare the statement");
    // A text of nothing but blanks or comments compiles without an error and yields no statement.
    if (!statement) return Fail("the statement text is empty", SQLITE_MISUSE);
    // Ownership is taken before the tail is checked, so that the early return below finalises the
    // statement.
    SqlStatement prepared(db_, statement);
    // The tail starts just past the first statement. "SELECT 1; " leaves one blank and passes;
    // "SELECT 1; SELECT 2" leaves " SELECT 2", which is refused at its S.
    for (const char* p = tail; p && p < text.data() + text.size(); ++p)
        if (*p != ' ' && *p != '\n' && *p != '\t' && *p != '\r' && *p != ';')
            return Fail("the text holds more than one statement", SQLITE_MISUSE);
    return prepared;
}

Result<std::int64_t> SqlDatabase::Execute(SqlText sql, std::initializer_list<SqlValue> values) {
    Result<SqlStatement> statement = Prepare(sql);
    if (!statement) return statement.Failed();
    if (Result<> bound = statement.Value().Bind(values); !bound) return bound.Failed();
    // Rows are passed over until the end, since a statement such as INSERT ... RETURNING gives
    // rows before it is done.
    for (;;) {
        Result<bool> row = statement.Value().Step();
        if (!row) return row.Failed();
        if (!row.Value()) break;
    }
    return static_cast<std::int64_t>(sqlite3_changes64(db_));
}

Result<SqlRows> SqlDatabase::Query(SqlText sql, std::initializer_list<SqlValue> values) {
    Result<SqlStatement> statement = Prepare(sql);
    if (!statement) return statement.Failed();
    SqlStatement& s = statement.Value();
    if (Result<> bound = s.Bind(values); !bound) return bound.Failed();
    SqlRows rows;
    // The names are known once the statement is prepared, so a query without rows still gives its
    // columns.
    for (int c = 0; c < s.ColumnCount(); ++c) rows.columns.push_back(s.ColumnName(c));
    for (;;) {
        Result<bool> row = s.Step();
        if (!row) return row.Failed();
        if (!row.Value()) break;
        std::vector<SqlValue>& values_ = rows.rows.emplace_back();
        for (int c = 0; c < s.ColumnCount(); ++c) values_.push_back(s.Column(c));
    }
    return rows;
}

std::int64_t SqlDatabase::LastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

}  // namespace rf
