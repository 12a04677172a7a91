/*
 * Chooses and remembers the cache folder, and checks paths before they are used for storage. The
 * static calls share one ChosenFolder, which makes the platform default on first need if nothing
 * was chosen. Names and absolute paths both end in DataFolder::ResolveIn.
 */
#include "engine/core/CacheFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/ChosenFolder.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"

namespace rf {
namespace {

// Built on the first call, so it does not depend on the order in which globals are initialised.
ChosenFolder& Folder() {
    static ChosenFolder folder(&CacheFolder::PlatformDefault);
    return folder;
}

}  // namespace

std::filesystem::path CacheFolder::PlatformDefault() {
    const std::string& app = Game().application;
    // A value that is not absolute is passed over, as is an unset or empty one; HOME is treated
    // alike.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / app;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / app;
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / app;
}

std::filesystem::path CacheFolder::Choose(const std::optional<std::string>& commandLinePath) {
    return Folder().Choose(commandLinePath, Game().cacheDirVariable);
}

void CacheFolder::SetPath(const std::filesystem::path& folder) {
    Folder().Set(folder);
}

const std::filesystem::path& CacheFolder::Path() {
    return Folder().Path();
}

const std::string& CacheFolder::Problem() {
    return Folder().Problem();
}

Result<ResolvedPath> CacheFolder::Resolve(std::string_view name) {
    return DataFolder::ResolveIn(Path(), name);
}

Result<ResolvedPath> ResolveUnderRoots(const std::filesystem::path& path,
                                       std::initializer_list<std::filesystem::path> roots) {
    // The roots are matched as text, which says nothing for a relative path.
    if (!path.is_absolute())
        return Fail(Log::Format("refused path \"{0}\": it is not absolute", path.string()));
    const std::string text = path.string();
    for (const std::filesystem::path& root : roots) {
        std::string prefix = root.lexically_normal().string();
        while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
        // The slash test stops a mere name prefix: under root /a/cache, "/a/cache/x/y" leaves
        // "x/y", while "/a/cache2/x" does not match. The root itself is refused too, as nothing
        // would be left to resolve. The first root that matches decides; later ones are not tried.
        if (prefix.empty() || text.size() <= prefix.size() + 1 ||
            text.compare(0, prefix.size(), prefix) != 0 || text[prefix.size()] != '/')
            continue;
        // The rest goes to the guard as it stands: "..", empty parts or a link out are refused.
        return DataFolder::ResolveIn(root, std::string_view(text).substr(prefix.size() + 1));
    }
    return Fail(
        Log::Format("refused path \"{0}\": it is outside the game's folders", path.string()));
}

Result<ResolvedPath> ResolveStoragePath(const std::filesystem::path& path) {
    return ResolveUnderRoots(path, {DataFolder::Path(), CacheFolder::Path()});
}

}  // namespace rf
