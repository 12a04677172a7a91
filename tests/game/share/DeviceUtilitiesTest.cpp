/*
 * Exercises the device and file helpers of the sharing code. The app queries go to a recording
 * Android bridge, so the tests can see which calls got through and which were refused beforehand.
 * The file helpers work on real files in the test's data folder: name patterns, a search of that
 * folder and its direct subfolders, and a directory copy that merges into its destination. Links,
 * loops and paths that would lead elsewhere are planted to show that they are refused or skipped.
 */
#include <filesystem>
#include <fstream>

#include "ShareTestSupport.h"
#include "game/share/AndroidAppHelper.h"
#include "game/share/EditorFileHelper.h"

namespace ringfall::test {
namespace {

namespace fs = std::filesystem;
using DeviceUtilitiesTest = ShareTest;

// Makes the parent folders first, since an ofstream does not create them. The temporary stream
// closes at the end of the statement, so the text is in the file before the next check.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A file that does not open reads as an empty string, the same as an empty file.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DeviceUtilitiesTest, InstalledAppsAndStorePages) {
    rec.android.installed = {"com.maker.tower"};
    EXPECT_TRUE(AppHelper::IsAppInstalled("com.maker.tower"));
    EXPECT_FALSE(AndroidAppHelper::IsAppInstalled("com.maker.Tower"));  // letter case counts
    // The call count before and after shows that an empty name is answered without asking the
    // bridge.
    const std::size_t asked = rec.android.Calls().size();
    EXPECT_FALSE(AndroidAppHelper::IsAppInstalled(""));
    EXPECT_EQ(rec.android.Calls().size(), asked);  // not asked

    EXPECT_TRUE(AndroidAppHelper::OpenStorePage("com.maker.tower"));
    EXPECT_EQ(rec.android.Calls().back(),
              (rf::AndroidCall{"OpenStorePage", {"market://details?id=com.maker.tower"}}));
    // A name that is no package name never reaches the link.
    EXPECT_FALSE(AndroidAppHelper::OpenStorePage("x&referrer=evil"));
    EXPECT_EQ(rec.android.Calls().back().args[0], "market://details?id=com.maker.tower");
    rec.android.packageName = "com.ringfall.game";
    EXPECT_TRUE(AndroidAppHelper::OpenOwnStorePage());
    EXPECT_EQ(rec.android.Calls().back().args[0], "market://details?id=com.ringfall.game");

    // A failing bridge call turns into a plain false plus a log entry; no exception reaches the
    // caller.
    rec.android.failWith = "bridge down";
    EXPECT_FALSE(AndroidAppHelper::IsAppInstalled("com.maker.tower"));
    EXPECT_TRUE(t.log().Contains("bridge down"));
}

TEST_F(DeviceUtilitiesTest, PatternsMatchStarsAndMarks) {
    // A pattern has to cover the whole name: "save" does not match "save.json", and "a?" leaves
    // the c of "abc" over. A star may stand for nothing, and it must be able to try again: for
    // "abcb" against "*b" the first b is not the end, so the star has to grow to "abc".
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"save.json", "*.json", true},
        {"save.json", "save.?son", true},
        {"save.json", "*.JSON", false},
        {"save.json", "s*e*n", true},
        {"save.json", "save", false},
        {"a", "*", true},
        {"", "*", true},
        {"abc", "a?", false},
        {"aXbXc", "a*b*c", true},
        {"abcb", "*b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorFileHelper::NameMatches(c.name, c.pattern), c.matches)
            << c.name << " ~ " << c.pattern;
}

TEST_F(DeviceUtilitiesTest, FindLooksInTheDataFolderFirstThenItsSubfolders) {
    const fs::path data = t.DataDir();
    Write(data / "b" / "level.json", "sub");
    // Folder a has no match, so the search must go on to b instead of stopping at the first
    // subfolder.
    Write(data / "a" / "other.txt", "x");
    std::string found;
    ASSERT_TRUE(EditorFileHelper::FindFileInDataFolders("level.*", found));
    EXPECT_EQ(found, (data / "b" / "level.json").string());
    Write(data / "level.json", "top");
    ASSERT_TRUE(EditorFileHelper::FindFileInDataFolders("level.*", found));
    EXPECT_EQ(found, (data / "level.json").string());
    // A failed search also clears the output, so the earlier hit does not linger in found.
    EXPECT_FALSE(EditorFileHelper::FindFileInDataFolders("nothing*", found));
    EXPECT_EQ(found, "");

    Write(data / "a" / "deep" / "hidden.txt", "x");
    EXPECT_FALSE(EditorFileHelper::FindFileInDataFolders("hidden.txt", found));  // one level
    // The pattern is for a bare name. a/other.txt does exist, so its refusal comes from the
    // separator and not from a missing file.
    for (const char* refused : {"../*", "a/other.txt", "..", "a\\other.txt"}) {
        EXPECT_FALSE(EditorFileHelper::FindFileInDataFolders(refused, found)) << refused;
    }
    // A link out of the data folder is not followed.
    const fs::path outside = fs::path(t.DataDir()).parent_path() /
                             (fs::path(t.DataDir()).filename().string() + "-outside");
    Write(outside / "secret.txt", "x");
    fs::create_directory_symlink(outside, data / "link");
    EXPECT_FALSE(EditorFileHelper::FindFileInDataFolders("secret.txt", found));
    // This folder lies beside the data folder, not in it, so the test removes it itself.
    fs::remove_all(outside);
}

TEST_F(DeviceUtilitiesTest, CopyDirectoryMergesSkipsMetaAndRefusesLoops) {
    const fs::path root = t.DataDir();
    const fs::path src = root / "src", dst = root / "dst";
    Write(src / "a.png", "new");
    // The capital letters show that the suffix is compared without regard to case; the one in sub
    // shows that the skip also applies further down.
    Write(src / "a.png.META", "meta");
    Write(src / "sub" / "b.txt", "b");
    Write(src / "sub" / "b.txt.meta", "meta");
    Write(dst / "a.png", "old");
    Write(dst / "keep.txt", "kept");

    EXPECT_TRUE(EditorFileHelper::CopyDirectory(src, dst, true));
    EXPECT_EQ(Read(dst / "a.png"), "new");
    EXPECT_EQ(Read(dst / "keep.txt"), "kept");
    EXPECT_EQ(Read(dst / "sub" / "b.txt"), "b");
    EXPECT_FALSE(fs::exists(dst / "a.png.META"));
    EXPECT_FALSE(fs::exists(dst / "sub" / "b.txt.meta"));
    EXPECT_TRUE(EditorFileHelper::CopyDirectory(src, dst, false));
    EXPECT_TRUE(fs::exists(dst / "a.png.META"));

    // Into itself or below itself: refused, nothing written.
    EXPECT_FALSE(EditorFileHelper::CopyDirectory(src, src, false));
    EXPECT_FALSE(EditorFileHelper::CopyDirectory(src, src / "sub", false));
    // This path is src again once the ".." is resolved, so comparing the texts of the paths would
    // not be enough.
    EXPECT_FALSE(EditorFileHelper::CopyDirectory(src, src / "sub" / "..", false));
    EXPECT_FALSE(fs::exists(src / "sub" / "sub"));
    // A link to the source inside it is skipped, not walked.
    fs::create_directory_symlink(src, src / "loop");
    fs::create_symlink(src / "a.png", src / "alias.png");
    const fs::path other = root / "other";
    fs::create_directory(other);
    // False here means the copy was incomplete, not that nothing was written: a.png arrives while
    // both links are left out.
    EXPECT_FALSE(EditorFileHelper::CopyDirectory(src, other, false));
    EXPECT_TRUE(fs::exists(other / "a.png"));
    EXPECT_FALSE(fs::exists(other / "loop"));
    EXPECT_FALSE(fs::exists(other / "alias.png"));

    EXPECT_FALSE(EditorFileHelper::CopyDirectory(root / "missing", other, false));
    // A missing source returns false, but a missing destination throws. Just the top folder has to
    // exist beforehand; dst/sub was made by the copy above.
    EXPECT_THROW(EditorFileHelper::CopyDirectory(src, root / "no-such-folder", false),
                 fs::filesystem_error);
}

}  // namespace
}  // namespace ringfall::test
