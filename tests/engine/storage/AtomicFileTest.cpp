/*
 * Runs the two whole-file writers on a real folder and checks both the bytes under the destination
 * name and the number of entries beside it. The fixture gives each test an empty folder of its
 * own, so an entry count above the expected one means a temporary was left behind. The cases go
 * from plain replacement through a replace that fails, permissions and links, to paths that cannot
 * be written.
 */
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
        // A folder of the same name may remain from a run that ended before TearDown, and its
        // entries would upset the counts.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Counts direct children only: "taken" with "inner" inside it is one entry.
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                 std::filesystem::directory_iterator()));
    }
    std::filesystem::path folder;
};

// Flushed to disk or not (a spare copy written while the game quits), the file is replaced whole.
TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    using Writer = FileWriteResult (*)(const std::filesystem::path&, std::string_view);
    for (Writer write : {static_cast<Writer>(&WriteFileAtomic), &WriteFileAtomicUnflushed}) {
        auto path = folder / "a.json";
        // The long write comes first so that a leftover tail would show: overwriting in place
        // would leave 100000 bytes, not 11.
        ASSERT_TRUE(write(path, std::string(100000, 'x')));
        // The length 5 + 1 + 5 = 11 is given because a view made from the literal alone would end
        // at the NUL.
        ASSERT_TRUE(write(path, std::string_view("short\0bytes", 11)));
        EXPECT_EQ(ReadAll(path), std::string("short\0bytes", 11));
        EXPECT_EQ(EntryCount(), 1u);
    }
}

TEST_F(AtomicFileTest, AFailedReplaceKeepsWhatWasThereAndCleansUp) {
    auto taken = folder / "taken";
    // A file cannot be renamed over a directory, so this write fails at its destination.
    std::filesystem::create_directories(taken / "inner");
    FileWriteResult result = WriteFileAtomic(taken, "new");
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error().find("taken"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(taken / "inner"));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissionsAndALinkIsReplacedNotFollowed) {
    for (std::filesystem::perms mode : {std::filesystem::perms(0600), std::filesystem::perms(0640),
                                        std::filesystem::perms(0604)}) {
        auto path = folder / "private.json";
        std::ofstream(path) << "old";
        std::filesystem::permissions(path, mode);
        ASSERT_TRUE(WriteFileAtomic(path, "new"));
        EXPECT_EQ(std::filesystem::status(path).permissions(), mode) << int(mode);
        EXPECT_EQ(ReadAll(path), "new");
    }
    std::filesystem::remove(folder / "private.json");

    // A link at the name is replaced by the file; the file it pointed at is left alone.
    auto outside = folder.parent_path() / (folder.filename().string() + "-outside");
    // This file lies beside the test folder, where TearDown does not reach, so the test removes it
    // itself at the end.
    std::ofstream(outside) << "outside";
    std::filesystem::create_symlink(outside, folder / "linked.json");
    ASSERT_TRUE(WriteFileAtomic(folder / "linked.json", "mine"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "linked.json"));
    EXPECT_EQ(ReadAll(folder / "linked.json"), "mine");
    EXPECT_EQ(ReadAll(outside), "outside");
    std::filesystem::remove(outside);
}

TEST_F(AtomicFileTest, RefusesAMissingFolderOrName) {
    EXPECT_FALSE(WriteFileAtomic(folder / "missing" / "x.txt", "x"));
    EXPECT_FALSE(WriteFileAtomic(std::filesystem::path(), "x"));
    EXPECT_EQ(EntryCount(), 0u);
}

}  // namespace
}  // namespace rf
