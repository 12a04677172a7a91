/*
 * Tests a folder handle that refuses to follow symbolic links below its root. Open takes a
 * relative path, can create its missing parts, and yields a handle or an error text; the handle
 * then opens, lists, renames and removes entries by name. The fixture plants links leading both in
 * and out, and the tests look at the targets afterwards to see that nothing was reached through
 * them.
 */
#include "engine/core/GuardedFolder.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

namespace rf {
namespace {

namespace fs = std::filesystem;

// Follows links, and returns an empty string when the file cannot be opened, so a check that a
// name is no longer a link needs is_symlink as well.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class GuardedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(outside.Path() / "secret") << "secret";
        fs::create_directory(root.Path() / "real");
        std::ofstream(root.Path() / "real/inside.bin") << "inside";
        // Links of every kind below the root: out, dangling out, in, and a folder link in.
        fs::create_directory_symlink(outside.Path(), root.Path() / "out");
        fs::create_directory_symlink(outside.Path() / "not-yet", root.Path() / "dangling");
        fs::create_directory_symlink(root.Path() / "real", root.Path() / "alias");
        fs::create_symlink(outside.Path() / "secret", root.Path() / "real/file-out");
        fs::create_symlink(outside.Path() / "new.bin", root.Path() / "real/file-dangling");
        fs::create_symlink(root.Path() / "real/inside.bin", root.Path() / "real/file-in");
    }
    test::TempFolder root, outside;
};

// Stricter than DataFolder::ResolveIn: alias leads to a folder inside the root and is refused all
// the same. Creation is switched on, so following dangling/deeper or alias/deeper would leave a
// folder behind for the checks after the loop.
TEST_F(GuardedFolderTest, NoPartBelowTheRootIsALink) {
    for (const char* relative : {"out", "dangling", "alias", "alias/deeper", "dangling/deeper"}) {
        SCOPED_TRACE(relative);
        GuardedFolder folder = GuardedFolder::Open(root.Path(), relative, true);
        EXPECT_FALSE(folder);
        EXPECT_NE(folder.Error().find("symbolic link"), std::string::npos) << folder.Error();
    }
    EXPECT_FALSE(fs::exists(outside.Path() / "not-yet")) << "nothing made through the link";
    EXPECT_FALSE(fs::exists(root.Path() / "real/deeper"));

    GuardedFolder made = GuardedFolder::Open(root.Path(), "new/sub", true);
    ASSERT_TRUE(made) << made.Error();
    EXPECT_TRUE(fs::is_directory(root.Path() / "new/sub"));
    EXPECT_FALSE(GuardedFolder::Open(root.Path(), "missing", false));
    EXPECT_FALSE(GuardedFolder::Open(root.Path(), "a/../b", true));
}

TEST_F(GuardedFolderTest, FilesAreNeverOpenedThroughALinkAndLinksGoAsLinks) {
    GuardedFolder real = GuardedFolder::Open(root.Path(), "real", false);
    ASSERT_TRUE(real) << real.Error();
    for (const char* name : {"file-out", "file-dangling", "file-in"}) {
        SCOPED_TRACE(name);
        // Cleared so that the ELOOP expected below can only come from this call.
        errno = 0;
        // With these flags a followed link would leave traces: file-out would empty secret,
        // file-dangling would create new.bin and file-in would empty inside.bin.
        EXPECT_EQ(real.OpenFile(name, O_WRONLY | O_CREAT | O_TRUNC), -1);
        EXPECT_EQ(errno, ELOOP);
    }
    EXPECT_EQ(ReadAll(outside.Path() / "secret"), "secret");
    EXPECT_FALSE(fs::exists(outside.Path() / "new.bin"));
    EXPECT_EQ(ReadAll(root.Path() / "real/inside.bin"), "inside");

    std::map<std::string, std::pair<bool, bool>> listed;
    for (const auto& e : real.List()) listed[e.name] = {e.regular, e.link};
    EXPECT_EQ(listed["inside.bin"], std::make_pair(true, false));
    // The entry describes the link itself, so regular is false although the target is a regular
    // file.
    EXPECT_EQ(listed["file-out"], std::make_pair(false, true));
    EXPECT_EQ(listed.size(), 4u);

    // A rename onto a link replaces the link; removing a link leaves its target.
    int fd = real.OpenFile("fresh", O_WRONLY | O_CREAT | O_EXCL);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "fresh", 5), 5);
    ::close(fd);
    ASSERT_TRUE(real.Rename("fresh", real, "file-in"));
    EXPECT_FALSE(fs::is_symlink(root.Path() / "real/file-in"));
    EXPECT_EQ(ReadAll(root.Path() / "real/file-in"), "fresh");
    // Had the rename followed the link, inside.bin would now hold fresh.
    EXPECT_EQ(ReadAll(root.Path() / "real/inside.bin"), "inside");
    EXPECT_TRUE(real.Remove("file-out"));
    EXPECT_FALSE(fs::is_symlink(root.Path() / "real/file-out"));
    EXPECT_EQ(ReadAll(outside.Path() / "secret"), "secret");
    // Removing a name that does not exist counts as success.
    EXPECT_TRUE(real.Remove("never-there"));
}

}  // namespace
}  // namespace rf
