#pragma once
// A SQLite database file with prepared statements and bound parameters, errors as results that
// carry SQLite's extended result code (Result::Code; 0 when the failure is not SQLite's).
//
//     SqlDatabase db;
//     if (!db.Open(path)) ...;
//     db.Execute("INSERT INTO items(name, count) VALUES(?, ?)", {name, 3});
//     Result<SqlRows> rows = db.Query("SELECT count FROM items WHERE name = ?", {name});
//
// SQL texts are fixed in the code: SqlText is made only from a constant text, so no statement can
// be built from outside input; every value goes in as a bound parameter.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rf {

/// A statement text known when the program is compiled (a literal or a constant array).
class SqlText {
public:
    template <std::size_t N>
    consteval SqlText(const char (&text)[N]) : text_(text, N - 1) {  // NOLINT: implicit on purpose
        // Reading every character here refuses, at compile time, a buffer filled at run time.
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (text[i] == '\0') throw "a statement text holds a NUL byte";
        if (text[N - 1] != '\0') throw "a statement text must end with its terminator";
    }
    /// The text.
    std::string_view View() const { return text_; }

private:
    std::string_view text_;
};

/// One value bound to a parameter or read from a column.
using SqlValue =
    std::variant<std::nullptr_t, std::int64_t, double, std::string, std::vector<std::uint8_t>>;

/// The rows of a query with their column names.
struct SqlRows {
    std::vector<std::string> columns;         ///< Column names, in order.
    std::vector<std::vector<SqlValue>> rows;  ///< One vector of values per row.
};

/// A prepared statement of a database; it must not outlive its database.
class SqlStatement {
public:
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();

    /// Resets the statement and binds the values to parameters 1..n; the count must match.
    Result<> Bind(std::initializer_list<SqlValue> values);
    /// Runs one step: true when a row is ready to read, false when the statement is done.
    Result<bool> Step();
    /// Number of columns of the result.
    int ColumnCount() const;
    /// Name of a column.
    std::string ColumnName(int column) const;
    /// The value of a column of the current row.
    SqlValue Column(int column) const;

private:
    friend class SqlDatabase;
    SqlStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

/// One open database file.
class SqlDatabase {
public:
    SqlDatabase() = default;
    /// Closes the file.
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    /// Opens the file, creating it when missing (its folder must exist); closes an earlier one.
    Result<> Open(const std::filesystem::path& file);
    /// Closes the file; closing a closed database does nothing.
    void Close();
    /// True while a file is open.
    bool IsOpen() const { return db_ != nullptr; }
    /// The file that is open (empty when none).
    const std::filesystem::path& File() const { return file_; }

    /// Prepares one statement (a text of two statements is refused).
    Result<SqlStatement> Prepare(SqlText sql);
    /// Runs a statement with its parameters to its end; gives the number of rows it changed.
    Result<std::int64_t> Execute(SqlText sql, std::initializer_list<SqlValue> values = {});
    /// Runs a query with its parameters and gives every row.
    Result<SqlRows> Query(SqlText sql, std::initializer_list<SqlValue> values = {});
    /// The row id of the last insert.
    std::int64_t LastInsertRowId() const;

private:
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
};

}  // namespace rf
