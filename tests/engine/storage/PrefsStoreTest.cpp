/*
 * Runs the preference store on real SQLite files in temporary folders and checks both the values
 * it returns and what it leaves on disk. The recurring path is to fill a store and let it close,
 * then change the file, its permissions or its locks, open it again and compare values, logged
 * errors, set-aside copies and side files. Closing commits pending changes, so an inner block
 * stands for one run and the store after it for the next launch. StoredInt reads the main file
 * alone, which tells a commit still in SQLite's log from one already copied over.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

namespace rf {
namespace {

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // bytes are there for the next open.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The prefix match also takes names with a counter at the end, such as "-1". Names with
        // "-wal" are left out so that a log set aside with its database does not count as a second
        // copy.
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / PrefsStore::kFileName; }
    test::TempFolder folder;
    LogCapture log;
};

TEST_F(PrefsStoreTest, ValuesOfEveryKindSurviveAReopenExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The length 3 keeps the NUL and the "b" after it; without it the string would be just "a".
    const std::string withNul("a\0b", 3);
    struct IntCase {
        std::string key;
        int32_t value;
    };
    struct FloatCase {
        std::string key;
        float value;
    };
    struct StringCase {
        std::string key;
        std::string value;
    };
    // The extremes of the range, an empty key and a key that reads as SQL must all be stored like
    // ordinary entries.
    const IntCase ints[] = {{"Level", 42},
                            {"Min", std::numeric_limits<int32_t>::min()},
                            {"Max", std::numeric_limits<int32_t>::max()},
                            {"", 7},
                            {"'; DROP TABLE prefs; --", 1}};
    // These values are easily lost on the way through a database or text: NaN, an infinity, the
    // sign of zero, a number in the subnormal range and one close to the largest float.
    const FloatCase floats[] = {{"Volume", 0.1f}, {"Nan", nan},       {"Inf", -inf},
                                {"Zero", -0.0f},  {"Tiny", 1.0e-45f}, {"Big", 3.4e38f}};
    const StringCase strings[] = {{"Name", "Zoë ✓ 名前"},
                                  {"Empty", ""},
                                  {"Nul", withNul},
                                  {"Quote", "it's \"quoted\" ?1 %s"},
                                  {withNul, "key with a NUL"}};
    {
        // This store closes at the end of the block, so the values checked below come from the
        // file and not from its memory.
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        for (auto& c : ints) store.SetInt(c.key, c.value);
        for (auto& c : floats) store.SetFloat(c.key, c.value);
        for (auto& c : strings) store.SetString(c.key, c.value);
        EXPECT_TRUE(store.Commit());
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    // The keys are all different, so the count is 5 + 6 + 5 = 16; a key cut at its NUL or merged
    // with another would show here or in the reads below.
    EXPECT_EQ(store.Count(), std::size(ints) + std::size(floats) + std::size(strings));
    for (auto& c : ints) EXPECT_EQ(store.GetInt(c.key, -1), c.value) << c.key;
    auto same = [](float a, float b) {
        // Bits are compared because -0.0f == 0.0f is true and would hide a lost sign. NaN is
        // handled apart, since it never equals itself and its payload need not survive.
        return std::isnan(b) ? std::isnan(a) : std::memcmp(&a, &b, sizeof a) == 0;
    };
    for (auto& c : floats) {
        float got = store.GetFloat(c.key, 99.0f);
        EXPECT_TRUE(same(got, c.value)) << c.key << " read " << got;
    }
    for (auto& c : strings) EXPECT_EQ(store.GetString(c.key, "fallback"), c.value) << c.key;
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, ReadingAsAnotherKindGivesTheFallback) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "12");
    ASSERT_TRUE(store.Commit());
    // Reopening makes the kinds come from the file, so the test also covers how they are stored.
    store.Close();
    ASSERT_TRUE(store.Open(File()));
    for (const char* key : {"i", "f", "s", "absent"}) {
        std::string k = key;
        EXPECT_EQ(store.HasKey(k), k != "absent");
        // Each key is read as the two kinds it does not have, integer first, then float, then
        // string. That order decides which kind the single warning for a key names: 'f' and 's'
        // are first misread as integers, 'i' as a float.
        if (k != "i") {
            EXPECT_EQ(store.GetInt(k, -3), -3) << k;
        }
        if (k != "f") {
            EXPECT_EQ(store.GetFloat(k, -3.5f), -3.5f) << k;
        }
        if (k != "s") {
            EXPECT_EQ(store.GetString(k, "none"), "none") << k;
        }
    }
    // Each key read as another kind is named once, however often it is read so.
    EXPECT_EQ(store.GetFloat("i", 1.0f), 1.0f);
    // Six mismatched reads in the loop and one more after it give three warnings, one for each of
    // i, f and s. The absent key falls back without any.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("'i' holds an integer, not a float"));
    EXPECT_TRUE(log.Contains("'f' holds a float, not an integer"));
    EXPECT_TRUE(log.Contains("'s' holds a string, not an integer"));
    // Setting another kind replaces the value and its kind.
    store.SetString("i", "now text");
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PrefsStoreTest, DeletesAndDeleteAllReachTheFile) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        for (int i = 0; i < 10; ++i) store.SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(store.Commit());
        store.DeleteKey("k3");
        // Deleting a key that does not exist must not make the commit fail or change the count,
        // which is 10 - 1 = 9 on the next open.
        store.DeleteKey("never-there");
        ASSERT_TRUE(store.Commit());
    }
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        EXPECT_EQ(store.Count(), 9u);
        EXPECT_FALSE(store.HasKey("k3"));
        // Delete everything, then set a key again in the same frame: only that key remains.
        store.DeleteAll();
        store.SetInt("k5", 50);
        // The deletion shows in memory at once, before any commit.
        EXPECT_FALSE(store.HasKey("k4"));
    }  // closing commits, as quitting does
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    // A count of 1 shows that the order was kept on the way to the file: had the deletion been
    // applied after the new value, k5 would be gone as well.
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.GetInt("k5"), 50);
}

TEST_F(PrefsStoreTest, OnlyCommittedValuesReachTheFile) {
    PrefsStore writer;
    ASSERT_TRUE(writer.Open(File()));
    writer.SetInt("a", 1);
    ASSERT_TRUE(writer.Commit());
    // These two changes stay uncommitted while a second store opens the same file: one overwrites
    // a committed value and the other adds a key, so the reader must see 1 and no "b".
    writer.SetInt("a", 2);
    writer.SetInt("b", 3);
    EXPECT_TRUE(writer.HasChanges());
    {
        PrefsStore reader;
        ASSERT_TRUE(reader.Open(File()));
        EXPECT_EQ(reader.GetInt("a"), 1);
        EXPECT_FALSE(reader.HasKey("b"));
    }
    ASSERT_TRUE(writer.Commit());
    EXPECT_FALSE(writer.HasChanges());
    // A new reader is opened, so what it sees was loaded after the second commit.
    PrefsStore reader;
    ASSERT_TRUE(reader.Open(File()));
    EXPECT_EQ(reader.GetInt("a"), 2);
    EXPECT_EQ(reader.GetInt("b"), 3);
}

TEST_F(PrefsStoreTest, AFailedCommitKeepsTheChangesForTheNextOne) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("score", 1);
    ASSERT_TRUE(store.Commit());

    // Another connection holds the write lock, so this commit cannot go through.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without having to change anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("score", 2);
    store.SetString("name", "x");
    EXPECT_FALSE(store.Commit());
    // The second failure in a row must add no further error, which the count of 1 below checks.
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(store.HasChanges());
    // The store goes on answering with the new value although the file still holds 1.
    EXPECT_EQ(store.GetInt("score"), 2);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << "one error per failing spell";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing is set again before this commit, so it can only write the changes kept from the
    // failed ones.
    EXPECT_TRUE(store.Commit());
    store.Close();
    // The reopen proves that the kept changes reached the file and not just the store's memory.
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("score"), 2);
    EXPECT_EQ(store.GetString("name"), "x");
}

// Builds a valid store file with one value, then spoils it in some way.
struct DamageCase {
    const char* name;
    // Gets the path of the store file at a time when no store has it open.
    std::function<void(const std::filesystem::path&)> spoil;
};

// A store made as a game would: values committed, then closed.
void MakeStore(const std::filesystem::path& file) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    // The values alone take 200 * 100 = 20000 bytes, so the file goes well beyond its first 4096
    // bytes and the cases that cut it or spoil a later part have data to hit.
    for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    store.SetInt("Level", 5);
    ASSERT_TRUE(store.Commit());
}

std::filesystem::path LastGood(const std::filesystem::path& file) {
    // The suffix follows the whole file name, so the copy lies in the same folder as the store.
    return file.string() + PrefsStore::kLastGoodSuffix;
}

TEST_F(PrefsStoreTest, ADamagedFileWithoutAGoodCopyIsKeptAsideAndTheGameStartsWithDefaults) {
    const DamageCase cases[] = {
        {"garbage", [](auto& f) { WriteAll(f, std::string(5000, 'x')); }},
        {"truncated",
         [](auto& f) {
             std::string bytes = ReadAll(f);
             // The start of the file stays intact and the rest is cut off: of 30000 bytes, 100 +
             // 10000 would remain.
             WriteAll(f, bytes.substr(0, 100 + bytes.size() / 3));
         }},
        {"spoiled page",
         [](auto& f) {
             std::string bytes = ReadAll(f);
             // The first 4096 bytes are left alone, so the file still begins like a proper
             // database and the damage lies behind that.
             for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
             WriteAll(f, bytes);
         }},
        {"foreign table",
         [](auto& f) {
             std::filesystem::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // This is a sound SQLite database with a table of the expected name but other
             // columns, so a check that only looks for the table would accept it.
             sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder where;
        std::filesystem::path file = where.Path() / PrefsStore::kFileName;
        {
            PrefsStore store;
            ASSERT_TRUE(store.Open(file));
            for (int i = 0; i < 200; ++i)
                store.SetString("key" + std::to_string(i), std::string(100, 'v'));
            ASSERT_TRUE(store.Commit());
        }
        std::filesystem::remove(LastGood(file));  // a store of a version that kept no copy
        c.spoil(file);
        // Taken after the spoiling and before the open, to compare byte for byte with the copy set
        // aside.
        const std::string damaged = ReadAll(file);
        log.Clear();

        PrefsStore store;
        EXPECT_TRUE(store.Open(file));
        EXPECT_EQ(store.Count(), 0u);
        // The fallback 9 comes back, so no value of the damaged file has slipped through.
        EXPECT_EQ(store.GetInt("key1", 9), 9);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        ASSERT_FALSE(store.SetAsidePath().empty());
        EXPECT_TRUE(ReadAll(store.SetAsidePath()) == damaged) << "the damaged bytes are kept";
        EXPECT_TRUE(log.Contains(store.SetAsidePath().filename().string()));

        // The fresh file works, and damaging it again keeps both damaged copies.
        store.SetInt("after", 1);
        ASSERT_TRUE(store.Commit());
        store.Close();
        // The commit and close above made a new good copy, which would be restored and bring
        // "after" back, so it has to go too.
        std::filesystem::remove(LastGood(file));
        WriteAll(file, "not a database either, but long enough to be looked at by the reader");
        PrefsStore again;
        EXPECT_TRUE(again.Open(file));
        EXPECT_FALSE(again.HasKey("after"));
        EXPECT_EQ(DamagedCopies(where.Path()).size(), 2u);
        // The first store still knows its set-aside path after Close, and the second incident must
        // not have overwritten the copy there.
        EXPECT_TRUE(ReadAll(store.SetAsidePath()) == damaged) << "the damaged bytes are kept";
    }
}

TEST_F(PrefsStoreTest, DamagedCopiesAreNamedByTheEngineClock) {
    // A fixed clock makes the names predictable: 2024-03-05 14:30:09 becomes 20240305-143009.
    WallClock::SetLocal(DateTime::FromCivil(2024, 3, 5, 14, 30, 9));
    for (const char* expected :
         {"prefs.sqlite.damaged-20240305-143009", "prefs.sqlite.damaged-20240305-143009-1"}) {
        // Both rounds damage the file at the same clock time, so the second copy finds its name
        // taken and gets "-1" instead of replacing the first.
        WriteAll(File(), std::string(5000, 'x'));
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        EXPECT_EQ(store.SetAsidePath().filename(), expected);
    }
    WallClock::Set(nullptr);
}

TEST_F(PrefsStoreTest, AFolderInThePlaceOfTheFileWithoutAGoodCopyIsKeptAside) {
    const DamageCase cases[] = {
        {"a folder in its place",
         [](auto& f) {
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder where;
        std::filesystem::path file = where.Path() / PrefsStore::kFileName;
        {
            PrefsStore store;
            ASSERT_TRUE(store.Open(file));
            // There is no explicit commit here: the end of the block closes the store, and that
            // writes the value.
            store.SetInt("a", 1);
        }
        std::filesystem::remove(LastGood(file));
        c.spoil(file);
        log.Clear();
        PrefsStore store;
        EXPECT_TRUE(store.Open(file));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        // The count goes by name, so a folder that was set aside is found just like a file.
        EXPECT_EQ(DamagedCopies(where.Path()).size(), 1u);
        // Saving works again only if the folder has been moved away and a new file has taken its
        // name.
        store.SetInt("b", 2);
        EXPECT_TRUE(store.Commit());
    }
}

TEST_F(PrefsStoreTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyRestored) {
    // Here the good copy stays in place, so each kind of damage must end with the old values back.
    // The list runs from broken bytes to files that SQLite itself opens without complaint.
    const DamageCase cases[] = {
        {"garbage", [](auto& f) { WriteAll(f, std::string(5000, 'x')); }},
        {"truncated",
         [](auto& f) {
             std::string bytes = ReadAll(f);
             WriteAll(f, bytes.substr(0, bytes.size() / 3));
         }},
        {"one bad page",
         [](auto& f) {
             std::string bytes = ReadAll(f);
             // Only bytes 4096 to 8191 are spoiled; the beginning and the rest of the file stay as
             // they were.
             for (size_t i = 4096; i < 8192 && i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(0xA5);
             WriteAll(f, bytes);
         }},
        {"garbage header",
         [](auto& f) {
             std::string bytes = ReadAll(f);
             // The first 100 bytes of an SQLite file are its header, so here the contents are
             // whole but the file is no longer recognised as a database.
             bytes.replace(0, 100, std::string(100, '\x5A'));
             WriteAll(f, bytes);
         }},
        {"zero-length", [](auto& f) { WriteAll(f, ""); }},
        {"an image file",
         [](auto& f) { WriteAll(f, "\x89PNG\r\n\x1a\n" + std::string(600, '\0')); }},
        {"another database",
         [](auto& f) {
             std::filesystem::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // The file is a healthy database that has no prefs table, so it cannot be one of this
             // store's files.
             sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INT)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
        {"a database with no table",
         [](auto& f) {
             std::filesystem::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // Opening alone would leave an empty file; setting the version makes SQLite write a
             // real database that has no table.
             sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a folder in its place",
         [](auto& f) {
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder where;
        const std::filesystem::path file = where.Path() / PrefsStore::kFileName;
        MakeStore(file);
        // Without this check a missing copy would show up only later, as a failed restore that is
        // harder to place.
        ASSERT_TRUE(std::filesystem::is_regular_file(LastGood(file)));
        c.spoil(file);
        log.Clear();

        PrefsStore store;
        EXPECT_TRUE(store.Open(file));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("Level"), 5);
        // MakeStore writes 200 strings and Level, so 201 means that nothing was lost in the
        // restore.
        EXPECT_EQ(store.Count(), 201u);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << "one message";
        EXPECT_TRUE(log.Contains("last good copy")) << "and it says so";
        EXPECT_EQ(DamagedCopies(where.Path()).size(), 1u);
        store.Close();

        // The restored values are on the file itself now.
        log.Clear();
        PrefsStore again;
        ASSERT_TRUE(again.Open(file));
        // The second open finds nothing to repair, so the restore is not repeated at every launch.
        EXPECT_TRUE(again.SetAsidePath().empty());
        EXPECT_EQ(again.GetInt("Level"), 5);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    }
}

// The integer under key in a store file, read without touching the file; -1 when absent.
int StoredInt(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes no locks and does not look at the -wal file. The answer is
    // therefore what the main file itself holds, even while a store has it open, and the tests of
    // the background copy depend on that.
    std::string uri = "file:" + file.string() + "?mode=ro&immutable=1";
    int value = -1;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        // If the table is missing or the file cannot be read, select stays null. SQLite then
        // answers the calls below with an error code or does nothing, and -1 is returned.
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
        // SQLITE_STATIC makes SQLite use the caller's text without copying it, which is fine as
        // key outlives the statement.
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int(select, 0);
        sqlite3_finalize(select);
    }
    // SQLite usually hands out a connection even when the open fails, so it is closed in either
    // case.
    sqlite3_close(db);
    return value;
}

TEST_F(PrefsStoreTest, TheLastGoodCopyFollowsTheCommitsAndADamagedCopyIsNotUsed) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        EXPECT_FALSE(std::filesystem::exists(LastGood(File()))) << "nothing committed yet";
        store.SetInt("Level", 3);
        ASSERT_TRUE(store.Commit());
        EXPECT_EQ(StoredInt(LastGood(File()), "Level"), 3) << "the first commit is copied";
        store.SetInt("Level", 4);
        ASSERT_TRUE(store.Commit());
        // The copy is one commit behind at this point: the file's store has 4, the copy still 3.
        EXPECT_EQ(StoredInt(LastGood(File()), "Level"), 3) << "the next waits for its interval";
    }
    EXPECT_EQ(StoredInt(LastGood(File()), "Level"), 4) << "closing copies the last commit";
    WriteAll(File(), std::string(5000, 'x'));
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        // The value is 4 and not 3, so the restore used the copy that closing had brought up to
        // date.
        EXPECT_EQ(store.GetInt("Level"), 4);
    }
    // Both damaged: the defaults, and the one message says why.
    WriteAll(File(), std::string(5000, 'x'));
    WriteAll(LastGood(File()), std::string(5000, 'y'));
    log.Clear();
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    // With both files spoiled the open still succeeds, but on an empty store.
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("its last good copy cannot be read either"));
}

// Runs a step as a user without write access to what root made: permissions do not bind the
// super-user, so as root the step runs in a child process that has given up its rights.
std::string AsUnprivilegedUser(const std::function<std::string()>& step) {
    // An ordinary user is already bound by permissions, so the step runs right here. As root it
    // runs in a child, where failed test checks would be lost with the process; that is why a step
    // returns its findings as text.
    if (geteuid() != 0) return step();
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // The group is given up first, because after setuid the process would no longer have the
        // right to change it.
        std::string report = (setgid(65534) == 0 && setuid(65534) == 0) ? step() : "no setuid";
        ssize_t written = write(out[1], report.data(), report.size());
        // _exit ends the child without running the test framework's exit code or destructors that
        // belong to the parent.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // The parent's own write end must be closed, or the read loop would never see the end of the
    // report.
    close(out[1]);
    std::string report;
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) report.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    // The child is reaped after the pipe has been read to its end, so it cannot be stuck on a
    // write while the parent waits.
    waitpid(child, &status, 0);
    return report;
}

// Commits reach the file itself while the store is open, copied from its log in the background:
// closing then has nothing left to copy (copying waited for the disk while the game quit), and
// leaves the file whole with no log beside it.
TEST_F(PrefsStoreTest, CommitsReachTheFileItselfBeforeTheStoreCloses) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    // Each level is polled for up to 2000 tries 10 ms apart, about 20 seconds, and the wait ends
    // as soon as the main file shows the value.
    for (int level : {1, 2, 3}) {
        store.SetInt("Level", level);
        ASSERT_TRUE(store.Commit());
        // The copy runs on a thread of its own: wait for it, however loaded the machine is.
        for (int i = 0; i < 2000 && StoredInt(File(), "Level") != level; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(StoredInt(File(), "Level"), level);
    }
    store.Close();
    // SQLite removes the log when the last connection closes cleanly, so a file left here would
    // mean that the close did not finish its work.
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-wal"));
    EXPECT_EQ(StoredInt(File(), "Level"), 3);
}

// A reader that still holds an older state of the store keeps the background copy from taking
// the newest commit; once it lets go, the commit reaches the file without a further commit.
TEST_F(PrefsStoreTest, ACommitHeldBackByAReaderStillReachesTheFile) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Commit());
    for (int i = 0; i < 2000 && StoredInt(File(), "Level") != 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The reader must start from a main file that already holds 1; otherwise the later check could
    // not tell a held-back commit from one that was never copied.
    ASSERT_EQ(StoredInt(File(), "Level"), 1);

    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // BEGIN alone does not yet fix what the reader sees. The SELECT starts the read transaction,
    // and from then on SQLite must keep that state available.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    store.SetInt("Level", 2);
    ASSERT_TRUE(store.Commit());
    // Something that should not happen cannot be polled for, so the background copy gets a fixed
    // time in which it could wrongly go ahead.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(StoredInt(File(), "Level"), 1) << "the reader holds the older state";
    // Ending the transaction releases the old state. Nothing is committed to the store after this,
    // so it has to try the copy again by itself.
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    for (int i = 0; i < 2000 && StoredInt(File(), "Level") != 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(StoredInt(File(), "Level"), 2);
}

TEST_F(PrefsStoreTest, AFileThisUserMayNotWriteIsReadAndLeftAlone) {
    using std::filesystem::perms;
    // Each case sets the permissions of the file and its folder and names the whole report
    // expected from the step, so one string comparison covers the open, the value, the error count
    // and the kind of message.
    struct Case {
        const char* name;
        perms file;
        perms folder;
        const char* expected;  // what the user sees, reported by the step below
    } cases[] = {
        {"write-protected file", perms::owner_read | perms::group_read | perms::others_read,
         perms::all, "open=0 level=7 errors=1 set-aside=0 saving is off"},
        {"write-protected folder", perms::owner_read | perms::others_read,
         perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec,
         "open=0 level=7 errors=1 set-aside=0 saving is off"},
        {"no read permission", perms::none, perms::all,
         "open=0 level=1 errors=1 set-aside=0 in memory only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder where;
        std::filesystem::path file = where.Path() / PrefsStore::kFileName;
        {
            PrefsStore store;
            ASSERT_TRUE(store.Open(file));
            store.SetInt("level", 7);
        }
        // Read before the permissions change, since one case takes away the right to read as well.
        const std::string before = ReadAll(file);
        std::filesystem::permissions(file, c.file);
        std::filesystem::permissions(where.Path(), c.folder);
        std::string report = AsUnprivilegedUser([&] {
            // The step captures the log itself, because it may run in a child process whose
            // messages never reach the fixture's capture.
            LogCapture seen;
            PrefsStore store;
            bool open = store.Open(file);
            // The fallback 1 differs from the stored 7, so the report shows whether the file could
            // be read: 7 for the write-protected cases, 1 where reading is denied.
            int level = store.GetInt("level", 1);
            store.SetInt("level", level + 1);  // played on: kept in memory, never written
            store.Commit();
            std::string how = seen.Contains("saving is off")    ? "saving is off"
                              : seen.Contains("in memory only") ? "in memory only"
                                                                : "?";
            return Log::Format("open={0} level={1} errors={2} set-aside={3} {4}", int(open), level,
                               seen.CountLevel(LogLevel::Error), int(!store.SetAsidePath().empty()),
                               how);
        });
        // The rights come back before the checks, since reading the file, opening it as a normal
        // store and clearing the folder away all need them.
        std::filesystem::permissions(where.Path(), perms::all);
        std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
        EXPECT_EQ(report, c.expected);
        EXPECT_TRUE(DamagedCopies(where.Path()).empty());
        EXPECT_TRUE(ReadAll(file) == before) << "the file is left as it was";
        PrefsStore later;
        ASSERT_TRUE(later.Open(file));
        // Still 7 and not 8: the value set during the restricted run stayed in that run's memory.
        EXPECT_EQ(later.GetInt("level"), 7);
    }
}

// Leaves a store as a kill just after a commit does: Level 5 in the file, Level 6 only in its log.
void MakeStoreKilledAfterACommit(const std::filesystem::path& file) {
    // The folder is declared before the store, so the store closes first and the folder goes after
    // it. The caller gets only the two copies, which that close no longer changes.
    test::TempFolder scratch;
    const std::filesystem::path live = scratch.Path() / PrefsStore::kFileName;
    // MakeStore has closed its store, so Level 5 is in the main file and not just in a log.
    MakeStore(live);
    PrefsStore store;
    ASSERT_TRUE(store.Open(live));
    // The file as it is until the commit is copied into it (in the background, soon after).
    std::filesystem::copy_file(live, file);
    store.SetInt("Level", 6);
    ASSERT_TRUE(store.Commit());
    // The log is copied after the commit and the file before it, so together they look like a run
    // that ended in between. The -shm index is not copied; SQLite can rebuild it from the log.
    std::filesystem::copy_file(live.string() + "-wal", file.string() + "-wal");
}

std::string SideFilesOf(const std::filesystem::path& file) {
    std::string found;
    // The suffixes are joined in this fixed order, so a file with a log and its index gives
    // "-wal-shm".
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (std::filesystem::exists(file.string() + suffix)) found += suffix;
    return found.empty() ? "none" : found;
}

TEST_F(PrefsStoreTest, AFullDiskOrAFailingDeviceAtOpenLeavesTheFileAlone) {
    using Fault = test::FaultyDisk::Fault;
    // A level of 5 means that the values could still be read while saving is off; 0 is GetInt's
    // default when even reading fails. After a kill the run plays 5, the main file's value, though
    // the log holds 6.
    struct Case {
        const char* name;
        Fault fault;
        bool afterKill;
        int32_t level;  // what the run plays: the values read, or the default
    } cases[] = {
        {"a full disk", Fault::Full, false, 5},
        {"a full disk after a kill", Fault::Full, true, 5},  // the log cannot be indexed
        {"out of memory", Fault::OutOfMemory, false, 5},
        {"a read error", Fault::ReadError, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder where;
        const std::filesystem::path file = where.Path() / PrefsStore::kFileName;
        if (c.afterKill)
            MakeStoreKilledAfterACommit(file);
        else
            MakeStore(file);
        const std::string bytes = ReadAll(file);
        const std::string sides = SideFilesOf(file);
        log.Clear();
        {
            test::FaultyDisk disk;
            disk.Set(c.fault);
            // The store is declared after the disk, so it also closes while the fault is in force,
            // and the checks after the block cover what that close does to the file.
            PrefsStore store;
            EXPECT_FALSE(store.Open(file));
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(store.GetInt("Level"), c.level);
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
            EXPECT_FALSE(store.SavingOffReason().empty());
            store.SetInt("Level", 9);  // played on in memory
            // In memory the commit succeeds, so a game that goes on saving does not meet an error
            // each time.
            EXPECT_TRUE(store.Commit());
            // Without this the case could pass simply because the fault was never triggered.
            EXPECT_GT(disk.Failures(), 0) << "the fault was met";
        }
        EXPECT_TRUE(DamagedCopies(where.Path()).empty());
        EXPECT_TRUE(ReadAll(file) == bytes) << "the file is left as it was";
        EXPECT_EQ(SideFilesOf(file), sides);

        // The next launch, with the disk well again, reads everything and saves.
        PrefsStore later;
        ASSERT_TRUE(later.Open(file));
        // After a kill the 6 is found, so the failed run neither dropped the log nor copied it
        // halfway into the file.
        EXPECT_EQ(later.GetInt("Level"), c.afterKill ? 6 : 5);
        later.SetInt("Level", 7);
        EXPECT_TRUE(later.Commit());
        later.Close();
        // The value is read from the main file alone, so the close must have copied it there from
        // the log.
        EXPECT_EQ(StoredInt(file, "Level"), 7);
    }
}

TEST_F(PrefsStoreTest, AReadOnlyRunLeavesNothingThatStopsALaterRunFromSaving) {
    using std::filesystem::perms;
    // Reading is allowed to everyone and writing to nobody; the later run gets the same rights
    // plus writing for the owner.
    const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
    const perms writable = readOnly | perms::owner_write;
    struct Case {
        const char* name;
        bool afterKill;
        const char* readOnlyRun;  // what the read-only run reports
    } cases[] = {
        {"closed cleanly", false, "open=0 level=5 saving is off, side files none"},
        {"after a kill", true, "open=0 level=6 saving is off, side files -wal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder where;
        const std::filesystem::path file = where.Path() / PrefsStore::kFileName;
        if (c.afterKill)
            MakeStoreKilledAfterACommit(file);
        else
            MakeStore(file);
        // The unprivileged user owns the files (as root: the test runs them as that user) and
        // may make files in the folder.
        std::filesystem::permissions(where.Path(), perms::all);
        if (geteuid() == 0) {
            for (const char* suffix : {"", "-wal"}) {
                const std::string path = file.string() + suffix;
                if (std::filesystem::exists(path)) {
                    // Both runs act as user 65534, who must own the file for the owner's write
                    // permission to apply to them.
                    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
                }
            }
        }
        // Only the main file is made read-only. The folder stays writable, so the run would be
        // able to leave side files there.
        std::filesystem::permissions(file, readOnly);
        std::string report = AsUnprivilegedUser([&] {
            LogCapture seen;
            PrefsStore store;
            bool open = store.Open(file);
            int level = store.GetInt("Level", 0);
            // Closed by hand so that the list of side files shows what is left after the run and
            // not what an open store is using.
            store.Close();
            return Log::Format("open={0} level={1} {2}, side files {3}", int(open), level,
                               seen.Contains("saving is off") ? "saving is off" : "?",
                               SideFilesOf(file));
        });
        EXPECT_EQ(report, c.readOnlyRun);

        std::filesystem::permissions(file, writable);
        // The second run acts as the same user on whatever the first one left, and a stale side
        // file could keep it from saving.
        report = AsUnprivilegedUser([&] {
            LogCapture seen;
            PrefsStore store;
            bool open = store.Open(file);
            store.SetInt("Level", 8);
            bool saved = store.Commit();
            store.Close();
            return Log::Format("open={0} saved={1} errors={2}", int(open), int(saved),
                               seen.CountLevel(LogLevel::Error));
        });
        EXPECT_EQ(report, "open=1 saved=1 errors=0");
        // The main file alone holds 8, so the commit was also copied out of any log that remained
        // from the kill.
        EXPECT_EQ(StoredInt(file, "Level"), 8);
    }
}

TEST_F(PrefsStoreTest, AFileLockedByAnotherProcessIsLeftAlone) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("a", 1);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // SQLite treats each connection as a lock holder of its own, so a second one in this process
    // can stand in for another program.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    PrefsStore store;
    EXPECT_FALSE(store.Open(File()));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    // A locked file is busy, not damaged: setting it aside would take it away from whoever is
    // using it.
    EXPECT_TRUE(DamagedCopies(folder.Path()).empty());
    store.SetInt("b", 2);  // memory only, but working
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.GetInt("b"), 2);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PrefsStore later;
    ASSERT_TRUE(later.Open(File()));
    // With the lock gone the old value is there, so the run in memory has not cost the file
    // anything.
    EXPECT_EQ(later.GetInt("a"), 1);
}

TEST(PrefsTest, TheFacadeUsesTheInstalledStoreAndSaveWritesAtOnce) {
    // Kept to check at the end that the store installed before the block is in place again.
    PrefsStore* before = &Prefs::Store();
    {
        TemporaryPrefs temporary;
        // The static calls below have no store argument, so this shows that they act on the
        // temporary one.
        EXPECT_EQ(&Prefs::Store(), &temporary.Store());
        Prefs::SetInt("Level", 3);
        Prefs::SetFloat("Volume", 0.5f);
        Prefs::SetString("Name", "Ann");
        Prefs::DeleteKey("Volume");
        EXPECT_TRUE(Prefs::Save());
        // No pending changes are left, so Save has committed by itself and did not leave the work
        // for later.
        EXPECT_FALSE(temporary.Store().HasChanges());
        // Reopening after the save checks the saved state: two values kept and the deleted Volume
        // still gone.
        temporary.Reopen();
        EXPECT_EQ(Prefs::GetInt("Level"), 3);
        EXPECT_FALSE(Prefs::HasKey("Volume"));
        EXPECT_EQ(Prefs::GetString("Name"), "Ann");
        Prefs::DeleteAll();
        EXPECT_FALSE(Prefs::HasKey("Level"));
    }
    EXPECT_EQ(&Prefs::Store(), before);
}

}  // namespace
}  // namespace rf
