/*
 * Pins down which cache paths are admitted and how the cache folder is picked. ResolveUnderRoots
 * takes an absolute path and a list of root folders and gives back either a path or an error text.
 * The folder comes from the command line value, then from an environment variable, with
 * PlatformDefault checked apart. Choose and Resolve are static and the environment belongs to the
 * whole process, so the steps of the second test depend on their order.
 */
#include "engine/core/CacheFolder.h"
#include "engine/core/GameIdentity.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rf {
namespace {

TEST(CacheFolderTest, AbsolutePathsAreAcceptedOnlyInsideARoot) {
    test::TempFolder data, cache, outside;
    std::filesystem::create_directory_symlink(outside.Path(), cache.Path() / "escape");
    // None of these files exists, nor does the folder sub: a path is judged by where it would lie,
    // so it can be resolved before anything is written.
    const std::filesystem::path accepted[] = {data.Path() / "a.bin", cache.Path() / "sub/b.png",
                                              cache.Path() / "c.noxa_dl"};
    for (const auto& path : accepted) {
        Result<ResolvedPath> r = ResolveUnderRoots(path, {data.Path(), cache.Path()});
        EXPECT_TRUE(r) << path << ": " << r.Error();
        EXPECT_EQ(r->path.filename(), path.filename());
    }
    const std::filesystem::path refused[] = {
        outside.Path() / "x",
        "relative/name",
        data.Path(),                            // the root itself is no file
        data.Path() / "sub/../../x",            // leaves through ".."
        data.Path() / "a/../b",                 // ".." is refused even when it stays inside
        cache.Path() / "escape/file",           // a link on the way points out
        data.Path().string() + "-sibling/file"  // shares the root's text, not its folder
    };
    for (const auto& path : refused) {
        Result<ResolvedPath> r = ResolveUnderRoots(path, {data.Path(), cache.Path()});
        EXPECT_FALSE(r) << "accepted " << path;
        EXPECT_THROW(r.Value(), std::logic_error);  // a refusal holds no path
        EXPECT_FALSE(r.Error().empty());
    }
}

TEST(CacheFolderTest, ChosenFromTheCommandLineThenTheEnvironment) {
    test::TempFolder a, b;
    // Set first, so that the command line value has a rival to beat. The folder x does not exist
    // yet either; Choose makes it.
    setenv(rf::Game().cacheDirVariable.c_str(), b.Path().c_str(), 1);
    EXPECT_EQ(CacheFolder::Choose(std::string((a.Path() / "x").string())), a.Path() / "x");
    EXPECT_TRUE(std::filesystem::is_directory(a.Path() / "x"));
    EXPECT_EQ(CacheFolder::Choose(std::nullopt), b.Path());
    unsetenv(rf::Game().cacheDirVariable.c_str());
    EXPECT_TRUE(CacheFolder::Resolve("f.bin"));
    EXPECT_FALSE(CacheFolder::Resolve("../f.bin"));

    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(CacheFolder::PlatformDefault(), std::filesystem::path("/somewhere/cache/ringfall"));
    unsetenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Without an absolute HOME there is no expected value to build, so the check is skipped.
    if (home && *home == '/') {
        EXPECT_EQ(CacheFolder::PlatformDefault(), std::filesystem::path(home) / ".cache/ringfall");
    }
}

}  // namespace
}  // namespace rf
