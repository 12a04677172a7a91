#include "engine/storage/Prefs.h"
#include "engine/storage/StorageSystem.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

using test::TestEngine;

TEST(StorageSystemTest, PreferencesAreCommittedAtFrameEndAndAtShutdown) {
    const std::string dir = test::MakeTempDir();
    const std::filesystem::path file = std::filesystem::path(dir) / PrefsStore::kFileName;
    EngineConfig config = TestEngine::DefaultConfig();
    config.dataDir = dir;
    auto readInt = [&](const char* key) {
        PrefsStore reader;
        reader.Open(file);
        return reader.GetInt(key, -1);
    };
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

}  // namespace
}  // namespace rf
