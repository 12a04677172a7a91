#pragma once
// The folder for files the game can fetch again (downloads, temporary copies), beside the data
// folder and guarded the same way.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DataFolder.h"

namespace rf {

/// The cache folder: chosen once at start-up; the system may empty it between runs.
class CacheFolder {
public:
    /// Picks the folder: the command-line path when given, else the game's environment variable
    /// (GameIdentity::cacheDirVariable), else
    /// the platform's per-user cache folder. Creates it when missing; returns the chosen path.
    static std::filesystem::path Choose(const std::optional<std::string>& commandLinePath);
    /// Sets the folder directly (creating it when missing).
    static void SetPath(const std::filesystem::path& folder);
    /// The current folder; the platform's per-user cache folder when none was chosen yet.
    static const std::filesystem::path& Path();
    /// Why the current folder cannot be used (it cannot be made, is no folder or cannot be
    /// written), or empty when it can.
    static const std::string& Problem();
    /// Resolves a relative name inside the cache folder, with the data folder's guard.
    static Result<ResolvedPath> Resolve(std::string_view name);

    /// "$XDG_CACHE_HOME/<application>", else "~/.cache/<application>", else a folder under the
    /// system's temporary folder.
    static std::filesystem::path PlatformDefault();
};

/// Accepts an absolute path that lies inside one of the given roots (checked by the data
/// folder's guard, symbolic links included); refuses every other path.
Result<ResolvedPath> ResolveUnderRoots(const std::filesystem::path& path,
                                       std::initializer_list<std::filesystem::path> roots);

/// Accepts an absolute path inside the data folder or the cache folder.
Result<ResolvedPath> ResolveStoragePath(const std::filesystem::path& path);

}  // namespace rf
