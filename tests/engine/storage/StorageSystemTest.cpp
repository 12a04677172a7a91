/*
 * Checks how preferences reach the disk over the life of an engine run. Each test points an engine
 * at a temporary data folder and judges the outcome by the file, the log or the alerts shown. The
 * inner scopes are part of the tests: leaving one shuts the engine down, and the checks after it
 * look at what that left behind. Covered are the normal commit, a folder held by another instance
 * and a preferences file locked by another connection.
 */
#include "engine/core/GameIdentity.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/InstanceLock.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StorageSystem.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace rf {
namespace {

using test::TestEngine;

TEST(StorageSystemTest, PreferencesAreCommittedAtFrameEndAndAtShutdown) {
    const std::string dir = test::MakeTempDir();
    const std::filesystem::path file = std::filesystem::path(dir) / PrefsStore::kFileName;
    EngineConfig config = TestEngine::DefaultConfig();
    config.dataDir = dir;
    // Opens a new store on each call, so it reports what the file holds and not what the running
    // engine keeps in memory. The test never stores -1, so that value means the key is absent.
    auto readInt = [&](const char* key) {
        PrefsStore reader;
        reader.Open(file);
        return reader.GetInt(key, -1);
    };
    // Remembers the store in use without an engine; after the run, Prefs must point to it again
    // and not to the store of the destroyed system.
    PrefsStore* before = &Prefs::Store();
    {
        TestEngine t(config);
        auto* storage = t.engine().GetSystem<StorageSystem>();
        ASSERT_NE(storage, nullptr);
        EXPECT_EQ(&Prefs::Store(), &storage->Store());
        EXPECT_EQ(storage->Store().FilePath(), file);
        Prefs::SetInt("Level", 4);
        EXPECT_EQ(readInt("Level"), -1) << "not before the frame ends";
        t.Step();
        EXPECT_EQ(readInt("Level"), 4);
        // No step follows, so the file still holds 4 here and only the engine's shutdown can write
        // the 5 read below.
        Prefs::SetInt("Level", 5);  // quitting before the frame ends still keeps it
    }
    EXPECT_EQ(&Prefs::Store(), before);
    EXPECT_EQ(readInt("Level"), 5);
    {
        TestEngine t(config);
        EXPECT_EQ(Prefs::GetInt("Level"), 5);
    }
    test::RemoveTree(dir);
}

TEST(StorageSystemTest, ADataFolderInUseFailsTheRunBeforeItStartsAndWritesNothing) {
    const std::string dir = test::MakeTempDir();
    const std::filesystem::path folder(dir);
    // This lock and the engine's belong to one process and must still conflict. POSIX fcntl record
    // locks would not do so, as they are held per process.
    InstanceLock other;  // what another running instance holds
    ASSERT_EQ(other.Acquire(folder / StorageSystem::kLockFileName), InstanceLock::Result::Acquired);
    EngineConfig config = TestEngine::DefaultConfig();
    config.dataDir = dir;
    {
        TestEngine t(config);
        EXPECT_NE(t.engine().Failure().find("already running with the data folder " + dir),
                  std::string::npos)
            << t.engine().Failure();
        EXPECT_TRUE(t.engine().QuitRequested());
        EXPECT_EQ(t.engine().ExitStatus(), 1);
        EXPECT_FALSE(t.engine().Boot()) << "no scene loads";
        // Shown once every system had started: the alert of a run that cannot go on.
        EXPECT_EQ(t.log().CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(t.log().Contains("cannot go on\" answered with button 0"));
        // A changed value, a full frame and then the shutdown give the run both of its usual
        // occasions to commit; the missing file afterwards shows that neither was used.
        Prefs::SetInt("Level", 3);
        t.Step();
    }
    EXPECT_FALSE(std::filesystem::exists(folder / PrefsStore::kFileName));
    // The lock object lives until the test ends, so it has to be released by hand before the
    // second engine can take the folder.
    other.Release();
    {
        TestEngine t(config);
        EXPECT_TRUE(t.engine().Failure().empty());
        EXPECT_TRUE(t.engine().GetSystem<StorageSystem>()->Store().IsPersistent());
    }
    test::RemoveTree(dir);
}

TEST(StorageSystemTest, ARunThatCannotSaveTellsThePlayerOnceOnItsFirstFrame) {
    // The second pass is the control: the other connection is open there too but holds no
    // transaction, so the alert is tied to the lock and not to the mere presence of another user.
    for (bool savingOff : {true, false}) {
        SCOPED_TRACE(savingOff ? "saving off" : "saving on");
        const std::string dir = test::MakeTempDir();
        const std::filesystem::path file = std::filesystem::path(dir) / PrefsStore::kFileName;
        {
            PrefsStore made;
            ASSERT_TRUE(made.Open(file));
            made.SetInt("Level", 2);
        }
        // Another program holds the file while the run starts.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        if (savingOff) {
            // EXCLUSIVE takes the lock at once. A plain BEGIN waits for the first read or write,
            // and the engine would find the file free.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        EngineConfig config = TestEngine::DefaultConfig();
        config.dataDir = dir;
        {
            TestEngine t(config);
            // The recorders go in after the engine is built but before its first step, because the
            // alert is raised during a frame and would otherwise be missed.
            RecordingAlerts& alerts = PlatformSystem::Get().UseRecorders().alerts;
            t.Step(3);
            const std::string& reason =
                t.engine().GetSystem<StorageSystem>()->Store().SavingOffReason();
            if (savingOff) {
                ASSERT_EQ(alerts.Shown().size(), 1u);
                EXPECT_EQ(alerts.Shown()[0].title,
                          Log::Format(PlatformSystem::kSavingOffTitle, Game().name));
                EXPECT_EQ(alerts.Shown()[0].message, reason);
                EXPECT_NE(reason.find("in use by another process"), std::string::npos);
                // Answers the alert, then runs three more frames to show that dismissing it does
                // not bring it back.
                alerts.Press(0);
                t.Step(3);
                EXPECT_EQ(alerts.Shown().size(), 1u) << "once";
                EXPECT_EQ(t.log().CountLevel(LogLevel::Error), 1) << "besides the one log line";
            } else {
                EXPECT_TRUE(alerts.Shown().empty());
                EXPECT_TRUE(reason.empty());
            }
        }
        // Runs after the engine is gone, so the lock covers its shutdown too. In the pass without
        // a transaction SQLite reports an error here, which is ignored.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        test::RemoveTree(dir);
    }
}

}  // namespace
}  // namespace rf
