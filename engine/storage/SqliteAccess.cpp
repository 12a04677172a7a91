#include "engine/storage/SqliteAccess.h"

#include "engine/core/DataFolder.h"
#include "engine/core/GuardedFolder.h"
#include "engine/core/scene/FieldTraits.h"

namespace rf {

RF_COMPONENT(SqliteAccess) {
    t.Field("databasePath", &SqliteAccess::databasePath);
}

Result<> SqliteAccess::Open() {
    if (db_.IsOpen()) return {};
    Result<ResolvedPath> file = DataFolder::Resolve(databasePath);
    if (!file) return file.Failed();
    // Its folders are made and checked as every write's are: a link on the way is refused
    // here, and SQLite itself refuses a link as the file (SQLITE_OPEN_NOFOLLOW).
    if (GuardedFolder folder = GuardedFolder::OpenParent(*file, true); !folder)
        return Fail(folder.Error());
    return db_.Open(file->path);
}

void SqliteAccess::Close() {
    db_.Close();
}

Result<SqlDatabase*> SqliteAccess::Database() {
    if (Result<> opened = Open(); !opened) return opened.Failed();
    return &db_;
}

Result<std::int64_t> SqliteAccess::Execute(SqlText sql, std::initializer_list<SqlValue> values) {
    if (Result<> opened = Open(); !opened) return opened.Failed();
    return db_.Execute(sql, values);
}

Result<SqlRows> SqliteAccess::Query(SqlText sql, std::initializer_list<SqlValue> values) {
    if (Result<> opened = Open(); !opened) return opened.Failed();
    return db_.Query(sql, values);
}

void SqliteAccess::OnDestroy() {
    db_.Close();
}

}  // namespace rf
