/*
 * Checks which file names the data folder admits and how the folder itself is chosen. ResolveIn
 * takes the folder as an argument, so the first two tests work on temporary folders and leave the
 * chosen one alone: one covers the spelling of a name, the other where symbolic links lead. The
 * last test changes the process-wide folder through Choose and then puts the earlier one back.
 */
#include "engine/core/DataFolder.h"
#include "engine/core/GameIdentity.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rf {
namespace {

TEST(DataFolderTest, NamesResolveInsideTheFolderOrAreRefused) {
    test::TempFolder folder;
    // Two dots are refused only as a whole path part, so ..hidden and a..b pass. The last name has
    // bytes above 0x7f, which are negative where char is signed and must not be taken for control
    // characters.
    const std::string accepted[] = {"prefs.sqlite", "cache/a.bin", "deep/er/file.part",
                                    "..hidden",     "a..b",        "name with spaces",
                                    "ünïcode.txt"};
    for (const std::string& name : accepted) {
        Result<ResolvedPath> r = DataFolder::ResolveIn(folder.Path(), name);
        EXPECT_TRUE(r) << name << ": " << r.Error();
        EXPECT_EQ(r->path, folder.Path() / name);
    }
    // The explicit length 3 keeps the zero byte in the name; built from the bare literal, the
    // string would end there and become a, an ordinary name.
    const std::string refused[] = {"",           "/etc/passwd",
                                   "..",         "../x",
                                   "a/../../x",  "a/..",
                                   "./a",        "a/./b",
                                   "a//b",       "a/",
                                   "a\\b",       "..\\x",
                                   "c:x",        std::string("a\0b", 3),
                                   "a\nb",       "tab\tname",
                                   "esc\x1b[0m", "del\x7f",
                                   "cr\r.sqlite"};
    for (const std::string& name : refused) {
        Result<ResolvedPath> r = DataFolder::ResolveIn(folder.Path(), name);
        EXPECT_FALSE(r) << "accepted \"" << name << "\"";
        EXPECT_THROW(r.Value(), std::logic_error);  // a refusal holds no path
        EXPECT_NE(r.Error().find("refused file name"), std::string::npos) << r.Error();
    }
}

TEST(DataFolderTest, ASymbolicLinkOutOfTheFolderIsRefused) {
    test::TempFolder folder, outside;
    std::filesystem::create_directory_symlink(outside.Path(), folder.Path() / "escape");
    std::filesystem::create_directory(outside.Path() / "inner");
    // The target real does not exist yet, which a symbolic link permits. It has to be made before
    // alias/file is resolved, or alias would be one more dangling link.
    std::filesystem::create_directory_symlink(folder.Path() / "real", folder.Path() / "alias");
    // Dangling links cannot be judged by where they lead: refused too.
    std::filesystem::create_symlink(outside.Path() / "not-yet.bin", folder.Path() / "planted.bin");
    std::filesystem::create_directory_symlink(outside.Path() / "not-yet", folder.Path() / "gone");
    for (const char* name :
         {"escape", "escape/x", "escape/inner/y", "planted.bin", "gone", "gone/file.bin"})
        EXPECT_FALSE(DataFolder::ResolveIn(folder.Path(), name)) << name;
    // A link that stays inside is fine.
    std::filesystem::create_directory(folder.Path() / "real");
    EXPECT_TRUE(DataFolder::ResolveIn(folder.Path(), "alias/file"));
}

TEST(DataFolderTest, TheCommandLineWinsOverTheEnvironment) {
    test::TempFolder flag, env;
    // Path is shared by the whole process; without the SetPath at the end, later tests would go on
    // resolving names in this test's temporary folder.
    const std::filesystem::path before = DataFolder::Path();
    setenv(Game().dataDirVariable.c_str(), (env.Path() / "from-env").c_str(), 1);
    EXPECT_EQ(DataFolder::Choose(std::string((flag.Path() / "from-flag").string())),
              flag.Path() / "from-flag");
    EXPECT_TRUE(std::filesystem::is_directory(flag.Path() / "from-flag"));
    EXPECT_EQ(DataFolder::Choose(std::nullopt), env.Path() / "from-env");
    EXPECT_EQ(DataFolder::Path(), env.Path() / "from-env");
    EXPECT_EQ(DataFolder::Resolve("x/y")->path, env.Path() / "from-env" / "x/y");
    unsetenv(Game().dataDirVariable.c_str());
    DataFolder::SetPath(before);
}

}  // namespace
}  // namespace rf
