/*
 * Turns a type and an extensionless path into one shared object, using a loader table and a cache
 * held in a single function-local state. A type's loaders must be registered before its first
 * load. LoadAny then looks in the cache, checks the path, probes the type's extensions in
 * registration order and hands the first existing file to its loader. Failed loads are not cached,
 * so the next call tries them again.
 */
#include "engine/core/scene/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace rf {
namespace {

struct LoaderEntry {
    std::string extension;
    Assets::AnyLoader fn;
};

struct AssetState {
    std::string root = RINGFALL_ASSET_DIR;
    std::map<std::type_index, std::vector<LoaderEntry>> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

// Built on first use, so registrations made during static initialisation find a live table
// whichever translation unit starts first.
AssetState& State() {
    static AssetState state;
    return state;
}

// True when the guard lets the path through (a refused path is logged; an empty one names no
// asset).
bool Admitted(std::string_view path) {
    if (path.empty()) return false;
    Result<ResolvedPath> resolved = Assets::Resolve(path);
    if (!resolved) Log::Warning("{0}", resolved.Error());
    return bool(resolved);
}

// The existing regular file of an admitted path with the extension (the file itself may not be
// a link out either).
std::optional<std::string> FileWithExtension(std::string_view path, const std::string& extension) {
    const std::string name = std::string(path) + extension;
    std::string file = Assets::Root() + "/" + name;
    std::error_code ec;
    // The existence test comes first, so an extension without a file is passed over with no
    // warning. For the path "notes/a" and ".txt", the guard then checks "notes/a.txt", the full
    // name the loader will get, and not just the bare path.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return Admitted(name) ? std::optional<std::string>(std::move(file)) : std::nullopt;
}

const bool textLoaderRegistered = [] {
    for (const char* ext : {".txt", ".json", ".bytes", ".csv"})
        Assets::RegisterLoader<TextAsset>(
            ext, [](const std::string& file, const std::string&) -> std::shared_ptr<TextAsset> {
                auto text = Assets::ReadFile(file);
                if (!text) return nullptr;
                return std::make_shared<TextAsset>(TextAsset{std::move(*text)});
            });
    return true;
}();

}  // namespace

const std::string& Assets::Root() {
    return State().root;
}

void Assets::SetRoot(std::string root) {
    State().root = std::move(root);
    // Cache keys do not contain the root, so an old entry would otherwise answer for the same path
    // under the new folder. Registered loaders stay.
    State().cache.clear();
}

void Assets::AddLoader(std::type_index type, std::string extension, AnyLoader fn) {
    State().loaders[type].push_back({std::move(extension), std::move(fn)});
}

void Assets::ClearCache() {
    State().cache.clear();
}

std::string Assets::PathOf(const void* asset) {
    if (!asset) return {};
    for (auto& [key, loaded] : State().cache)
        if (loaded.get() == asset) return key.second;
    return {};
}

std::vector<std::pair<std::string, std::shared_ptr<void>>> Assets::LoadedAny(std::type_index type) {
    std::vector<std::pair<std::string, std::shared_ptr<void>>> out;
    // The map sorts by type and then by path, so the result comes out in ascending path order.
    for (auto& [key, loaded] : State().cache)
        if (key.first == type) out.emplace_back(key.second, loaded);
    return out;
}

Result<ResolvedPath> Assets::Resolve(std::string_view path) {
    return DataFolder::ResolveIn(Root(), path, kAssetFolderLabel);
}

std::optional<std::string> Assets::FindFile(std::string_view path,
                                            const std::vector<std::string>& extensions) {
    if (!Admitted(path)) return std::nullopt;
    for (auto& ext : extensions)
        if (auto file = FileWithExtension(path, ext)) return file;
    return std::nullopt;
}

std::optional<std::string> Assets::ReadFile(const std::string& file) {
    // Binary mode keeps the bytes as stored, line endings included. An empty file gives an empty
    // string, not none.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<void> Assets::LoadAny(std::type_index type, std::string_view path) {
    AssetState& s = State();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto lit = s.loaders.find(type);
    if (lit == s.loaders.end() || !Admitted(path)) return nullptr;
    for (auto& entry : lit->second) {
        const std::optional<std::string> found = FileWithExtension(path, entry.extension);
        if (!found) continue;
        const std::string& file = *found;
        std::shared_ptr<void> asset;
        try {
            asset = entry.fn(file, std::string(path));
        } catch (const std::exception& e) {
            Log::Error("Asset '{0}' could not be loaded: {1}", file, e.what());
            return nullptr;
        }
        // The first file found settles the result: if its loader gives null, later extensions are
        // not tried.
        if (asset) s.cache[key] = asset;
        return asset;
    }
    return nullptr;
}

}  // namespace rf
