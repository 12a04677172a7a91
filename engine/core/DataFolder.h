#pragma once
// The folder the game writes its files into, and the only way names from outside reach it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace rf {

/// A name accepted inside a folder (a refused one is a failed Result<ResolvedPath>).
struct ResolvedPath {
    std::filesystem::path path;  ///< Absolute path inside the folder.
    std::filesystem::path root;  ///< The folder it lies in (GuardedFolder opens from there).
    std::string name;            ///< The path below root, slash-separated plain names.
};

/// The data folder: chosen once at start-up, then every file name is resolved inside it.
class DataFolder {
public:
    // The environment variable that points the folder elsewhere, and the organisation and
    // application names of the platform's per-user folder, are the game's (GameIdentity.h).

    /// Picks the folder: the command-line path when given, else the environment variable, else
    /// the platform's per-user folder. Creates it when missing; returns the chosen path.
    static std::filesystem::path Choose(const std::optional<std::string>& commandLinePath);
    /// Sets the folder directly (creating it when missing), as tests and the engine config do.
    static void SetPath(const std::filesystem::path& folder);
    /// The current folder; the platform's per-user folder when none was chosen yet.
    static const std::filesystem::path& Path();
    /// Why the current folder cannot be used (it cannot be made, is no folder or cannot be
    /// written), or empty when it can.
    static const std::string& Problem();

    /// Resolves a relative name ("prefs.sqlite", "cache/a.bin") inside the current folder.
    static Result<ResolvedPath> Resolve(std::string_view name);
    /// Resolves a relative name inside a given folder, refusing any name that could leave it:
    /// empty, absolute, "." or ".." parts, empty parts, backslashes, colons, control characters,
    /// or a symbolic link on the way that points out of the folder or nowhere. (Writes go
    /// through GuardedFolder, which follows no link at all.)
    static Result<ResolvedPath> ResolveIn(const std::filesystem::path& folder,
                                          std::string_view name);
    /// The same rule for another folder (the asset folder, a font folder): `label` names the
    /// folder in the reason ("Asset folder").
    static Result<ResolvedPath> ResolveIn(const std::filesystem::path& folder,
                                          std::string_view name, std::string_view label);

    /// The platform's per-user folder for this game; the working directory if it cannot be had.
    static std::filesystem::path PlatformDefault();
};

}  // namespace rf
