#pragma once
// The component that gives an object a SQLite database in the data folder.

#include <string>

#include "engine/core/Component.h"
#include "engine/storage/SqlDatabase.h"

namespace rf {

/// A database file named by a setting, resolved inside the data folder; opened on first use and
/// closed when the component goes (or by Close).
class SqliteAccess : public Component {
public:
    /// The default file name inside the data folder.
    static constexpr const char* kDefaultFileName = "services.sqlite";

    /// The database file, a name inside the data folder ("db/services.sqlite" is allowed; names
    /// that would leave the folder are refused).
    std::string databasePath = kDefaultFileName;

    /// Opens the file when it is not open yet.
    Result<> Open();
    /// Closes the file; a later use opens it again.
    void Close();
    /// True while the file is open.
    bool IsOpen() const { return db_.IsOpen(); }
    /// The database, opened first.
    Result<SqlDatabase*> Database();
    /// Runs a statement with its parameters (see SqlDatabase::Execute).
    Result<std::int64_t> Execute(SqlText sql, std::initializer_list<SqlValue> values = {});
    /// Runs a query with its parameters (see SqlDatabase::Query).
    Result<SqlRows> Query(SqlText sql, std::initializer_list<SqlValue> values = {});

    void OnDestroy() override;

private:
    SqlDatabase db_;
};

}  // namespace rf
