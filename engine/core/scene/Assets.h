#pragma once
// Assets by path under the asset folder (no extension), loaded once and shared.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/DataFolder.h"

namespace rf {

/// The first key of an asset file that a script writes, naming the script; loaders skip it.
inline constexpr std::string_view kGeneratedKey = "generated";

/// How refusals of asset paths name the asset folder.
inline constexpr std::string_view kAssetFolderLabel = "Asset folder";

/// Plain text or bytes from a file (.txt, .json, .bytes, .csv).
struct TextAsset {
    std::string text;
};

/// The asset store. Paths are relative to the asset folder and carry no extension:
/// "templates/Ring" finds "templates/Ring.template.json". Loaders register per type and
/// extension. A missing asset gives none; a malformed one gives none and logs an error.
class Assets {
public:
    using AnyLoader =
        std::function<std::shared_ptr<void>(const std::string& file, const std::string& path)>;

    /// The asset folder.
    static const std::string& Root();
    /// Sets the asset folder (and forgets every loaded asset).
    static void SetRoot(std::string root);

    /// Registers a loader of T for files with the extension (".template.json").
    template <class T>
    static void RegisterLoader(
        std::string extension,
        std::function<std::shared_ptr<T>(const std::string& file, const std::string& path)> fn) {
        AddLoader(typeid(T), std::move(extension),
                  [fn = std::move(fn)](const std::string& file, const std::string& path)
                      -> std::shared_ptr<void> { return fn(file, path); });
    }
    /// Loads (once) the asset of type T at the path; none when absent or malformed.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
    }
    /// The path a loaded asset was loaded from, or "" (made in code, or forgotten since).
    static std::string PathOf(const void* asset);
    /// Every loaded asset of type T with its path.
    template <class T>
    static std::vector<std::pair<std::string, std::shared_ptr<T>>> Loaded() {
        std::vector<std::pair<std::string, std::shared_ptr<T>>> out;
        for (auto& [path, asset] : LoadedAny(typeid(T)))
            out.emplace_back(path, std::static_pointer_cast<T>(asset));
        return out;
    }
    /// Forgets every loaded asset (objects keep what they hold).
    static void ClearCache();
    /// The file of a relative path below the asset folder, or why the path is refused: the one
    /// rule for every asset path (the data folder's: no absolute path, no "." or ".." part, no
    /// empty part, backslash, colon or control character, no link on the way out of the folder).
    static Result<ResolvedPath> Resolve(std::string_view path);
    /// The file of a path with one of the extensions, if it exists.
    static std::optional<std::string> FindFile(std::string_view path,
                                               const std::vector<std::string>& extensions);
    /// Reads a whole file; none when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& file);

private:
    static void AddLoader(std::type_index type, std::string extension, AnyLoader fn);
    static std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path);
    static std::vector<std::pair<std::string, std::shared_ptr<void>>> LoadedAny(
        std::type_index type);
};

/// Resources: assets under "resources/", loaded by a path relative to it.
class Resources {
public:
    /// Loads the asset of type T at "resources/<path>"; none when absent.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return Assets::Load<T>(std::string("resources/") + std::string(path));
    }
};

}  // namespace rf
