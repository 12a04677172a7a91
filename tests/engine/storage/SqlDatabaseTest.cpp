/*
 * Runs the SQLite wrapper on real files in temporary folders, first directly and then through the
 * component attached to a game object. Calls hand back a result that tests true on success and
 * otherwise carries a message and a code, so success is asserted before a value is read. One test
 * follows values into a table and back, one collects failures as a table of cases, and one checks
 * which paths the component agrees to open.
 */
#include "engine/storage/SqlDatabase.h"
#include "engine/storage/SqliteAccess.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace rf {
namespace {

TEST(SqlDatabaseTest, BoundValuesRoundTripAndNeverRunAsSql) {
    test::TempFolder folder;
    SqlDatabase db;
    ASSERT_TRUE(db.Open(folder.Path() / "t.sqlite"));
    ASSERT_TRUE(db.Execute("CREATE TABLE items(name TEXT, count INTEGER, ratio REAL, data BLOB)"));
    // Pasted into the statement, the quote and parenthesis would close the VALUES list and the
    // rest would drop the table. The queries below can only find items, and this exact name in it,
    // if the text was bound as data.
    const std::string hostile = "x'); DROP TABLE items; --";
    auto inserted =
        db.Execute("INSERT INTO items VALUES(?, ?, ?, ?)",
                   {hostile, std::int64_t{3}, 0.5, std::vector<std::uint8_t>{0, 1, 255}});
    ASSERT_TRUE(inserted) << inserted.Error();
    EXPECT_EQ(inserted.Value(), 1);
    ASSERT_TRUE(db.Execute("INSERT INTO items VALUES(?, NULL, NULL, NULL)", {"plain"}));

    auto rows = db.Query("SELECT name, count, ratio, data FROM items WHERE name = ?", {hostile});
    ASSERT_TRUE(rows) << rows.Error();
    EXPECT_EQ(rows.Value().columns, (std::vector<std::string>{"name", "count", "ratio", "data"}));
    ASSERT_EQ(rows.Value().rows.size(), 1u);
    const auto& row = rows.Value().rows[0];
    // std::get throws when the cell holds another alternative, so these reads check the type that
    // came back as well as the value. 0.5 is exact in binary, which allows a plain equality test.
    EXPECT_EQ(std::get<std::string>(row[0]), hostile);
    EXPECT_EQ(std::get<std::int64_t>(row[1]), 3);
    EXPECT_EQ(std::get<double>(row[2]), 0.5);
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(row[3]), (std::vector<std::uint8_t>{0, 1, 255}));
    auto nulls = db.Query("SELECT count FROM items WHERE name = ?", {"plain"});
    ASSERT_TRUE(nulls);
    // NULL has its own alternative, so an absent count can be told from a stored 0.
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(nulls.Value().rows.at(0)[0]));

    // A statement prepared once runs again with new values.
    auto statement = db.Prepare("SELECT count(*) FROM items WHERE name <> ?");
    ASSERT_TRUE(statement);
    // The table holds two rows: leaving out "plain" counts 1, and leaving out "none", which
    // matches nothing, counts 2. The loop never resets the statement itself, so the second Bind
    // has to work on one that has already been stepped.
    for (auto [name, expected] : {std::pair{"plain", 1}, std::pair{"none", 2}}) {
        ASSERT_TRUE(statement.Value().Bind({name}));
        ASSERT_TRUE(statement.Value().Step().Value());
        EXPECT_EQ(std::get<std::int64_t>(statement.Value().Column(0)), expected) << name;
    }
}

TEST(SqlDatabaseTest, FailuresAreResultsWithSqliteMessages) {
    test::TempFolder folder;
    SqlDatabase db;
    EXPECT_EQ(db.Execute("SELECT 1").Code(), SQLITE_MISUSE);  // not open
    ASSERT_TRUE(db.Open(folder.Path() / "t.sqlite"));
    ASSERT_TRUE(db.Execute("CREATE TABLE t(a INTEGER NOT NULL)"));
    struct Case {
        Result<std::int64_t> result;
        const char* text;
        int code;  // SQLite's extended result code
    };
    // The statements run here, in the order written, while the array is being filled; the loop
    // below only inspects the stored results.
    Case cases[] = {
        {db.Execute("SELEC 1"), "syntax error", SQLITE_ERROR},
        {db.Execute("SELECT * FROM nowhere"), "no such table", SQLITE_ERROR},
        {db.Execute("INSERT INTO t VALUES(?)", {}), "takes 1 values, 0 were given", SQLITE_RANGE},
        {db.Execute("INSERT INTO t VALUES(?)", {nullptr}), "NOT NULL", SQLITE_CONSTRAINT_NOTNULL},
        {db.Execute("INSERT INTO t VALUES(1); DROP TABLE t"), "more than one statement",
         SQLITE_MISUSE},
        {db.Execute("ATTACH DATABASE 'other.sqlite' AS other"), "too many attached", SQLITE_ERROR},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result) << c.text;
        EXPECT_NE(c.result.Error().find(c.text), std::string::npos) << c.result.Error();
        // The constraint case needs the extended code: SQLITE_CONSTRAINT is 19, while
        // SQLITE_CONSTRAINT_NOTNULL is 19 + 5 * 256 = 1299.
        EXPECT_EQ(c.result.Code(), c.code) << c.text;
    }
    // A count of 0 shows more than a surviving table: the INSERT in front of the DROP did not run
    // either, so the text was refused as a whole.
    auto count = db.Query("SELECT count(*) FROM t");
    ASSERT_TRUE(count) << count.Error();  // the table survived the second statement
    EXPECT_EQ(std::get<std::int64_t>(count.Value().rows[0][0]), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "other.sqlite"));
}

TEST(SqlDatabaseTest, AccessComponentOpensItsSettingInsideTheDataFolder) {
    test::TestEngine t;
    GameObject& object = GameObject::Create("Db");
    auto& access = object.AddComponent<SqliteAccess>();
    // The test makes no db folder, and SQLite creates files but not directories, so opening has to
    // create it first.
    access.databasePath = "db/services.sqlite";
    EXPECT_FALSE(access.IsOpen());  // opened on first use
    ASSERT_TRUE(access.Execute("CREATE TABLE k(v TEXT)"));
    EXPECT_TRUE(access.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(t.DataDir()) / "db/services.sqlite"));
    access.Close();
    EXPECT_FALSE(access.IsOpen());

    // Names that would leave the folder, or make a file no one can name safely, and links on
    // the way (dangling, or pointing inside) are refused; nothing is created for them.
    const std::filesystem::path data = t.DataDir();
    test::TempFolder outside;
    // Following this link to create a folder would leave something in outside, which is checked to
    // be empty at the end. The alias link leads to a place within the data folder, so it shows
    // that a link is refused whatever its target.
    std::filesystem::create_directory_symlink(outside.Path() / "not-yet", data / "dangling");
    std::filesystem::create_directory(data / "real");
    std::filesystem::create_directory_symlink(data / "real", data / "alias");
    for (const char* name : {"../outside.sqlite", "a\nb.sqlite", "tab\there.sqlite",
                             "bell\a.sqlite", "dangling/x.sqlite", "alias/x.sqlite"}) {
        SCOPED_TRACE(name);
        auto& refusedAccess = object.AddComponent<SqliteAccess>();
        refusedAccess.databasePath = name;
        auto refused = refusedAccess.Query("SELECT 1");
        EXPECT_FALSE(refused);
        EXPECT_FALSE(refused.Error().empty());
        // 0 equals SQLITE_OK, so the code alone does not reveal this failure; the result's truth
        // value and its message do.
        EXPECT_EQ(refused.Code(), 0);  // refused before SQLite is reached
        EXPECT_FALSE(refusedAccess.IsOpen());
    }
    EXPECT_FALSE(std::filesystem::exists(data / "a\nb.sqlite"));
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(data / "real"));
}

}  // namespace
}  // namespace rf
