#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace rf {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("atomic-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                 std::filesystem::directory_iterator()));
    }
    std::filesystem::path folder;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    auto path = folder / "a.json";
    ASSERT_TRUE(WriteFileAtomic(path, std::string(100000, 'x')));
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("short\0bytes", 11)));
    EXPECT_EQ(ReadAll(path), std::string("short\0bytes", 11));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, AFailedReplaceKeepsWhatWasThereAndCleansUp) {
    auto taken = folder / "taken";
    std::filesystem::create_directories(taken / "inner");
    FileWriteResult result = WriteFileAtomic(taken, "new");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("taken"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(taken / "inner"));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, RefusesAMissingFolderOrName) {
    EXPECT_FALSE(WriteFileAtomic(folder / "missing" / "x.txt", "x"));
    EXPECT_FALSE(WriteFileAtomic(std::filesystem::path(), "x"));
    EXPECT_EQ(EntryCount(), 0u);
}

}  // namespace
}  // namespace rf
