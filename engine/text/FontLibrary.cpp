/*
 * Finds font files by name and keeps the opened faces, one for each combination of name, size,
 * bold and outline. Get is the centre: it normalises the request, looks in the cache, and
 * otherwise has Resolve search for a path and opens it. Face and FaceIndexFor build on Get to add
 * the fallback faces for characters the text's own face lacks. The library owns the fonts it
 * returns, so the pointers end with it.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/scene/Assets.h"

namespace rf {
namespace {

constexpr int kMaxFontSize = 1000;
constexpr const char* kFontsCannotStart = "Text fonts cannot start: {0}";
constexpr const char* kFontNotFound = "Font {0} not found; using {1}";
constexpr const char* kFontCannotOpen = "Font {0} cannot be opened: {1}";
constexpr const char* kFallbackMissing =
    "Fallback font {0} is missing: the characters only it has show as boxes";

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

namespace {
// The counter is shared by all libraries in the process, so two of them do not carry the same
// number. The first number given is 1.
std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

FontLibrary::FontLibrary() : generation_(NextGeneration()) {
    available_ = TTF_Init() == 0;
    if (!available_) Log::Error(kFontsCannotStart, TTF_GetError());
    folders_ = {std::string(kSystemFontFolder)};
    fallbacks_.assign(kFallbackFontFiles.begin(), kFallbackFontFiles.end());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before SDL2_ttf shuts down.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
    // SDL2_ttf counts its starts, so only a start that succeeded may be matched by a quit.
    if (available_) TTF_Quit();
}

void FontLibrary::SetSearchFolders(std::vector<std::string> folders) {
    folders_ = std::move(folders);
    generation_ = NextGeneration();
}

void FontLibrary::SetFallbackFiles(std::vector<std::string> files) {
    fallbacks_ = std::move(files);
    generation_ = NextGeneration();
}

_TTF_Font* FontLibrary::Face(std::size_t index, std::string_view name, int size, bool bold,
                             int outline) {
    if (index == 0) return Get(name, size, bold, outline);
    // Index 0 is the text's own face, so fallback i sits at i - 1: with two fallbacks, 1 and 2 are
    // valid and 3 gives null.
    if (!available_ || index > fallbacks_.size()) return nullptr;
    const std::string& file = fallbacks_[index - 1];
    // A fallback stands for itself alone: a missing one is no reason to draw the default face.
    if (!FileExists(file)) {
        if (reported_.insert(file).second) Log::Warning(kFallbackMissing, file);
        return nullptr;
    }
    return Get(file, size, bold, outline);
}

std::size_t FontLibrary::FaceIndexFor(char32_t character, std::string_view name, int size,
                                      bool bold) {
    TTF_Font* own = Get(name, size, bold, 0);
    // ASCII stays with the text's own face without a glyph test. For other characters a face that
    // did not open counts as lacking the glyph, and the fallbacks are tried. The outline is 0
    // because it does not change which characters a face has.
    if (character < 0x80 || (own && TTF_GlyphIsProvided32(own, character))) return 0;
    for (std::size_t i = 1; i < FaceCount(); ++i) {
        TTF_Font* face = Face(i, name, size, bold, 0);
        if (face && TTF_GlyphIsProvided32(face, character)) return i;
    }
    return 0;
}

std::string FontLibrary::Resolve(std::string_view name, bool bold, bool* synthBold) {
    *synthBold = false;
    // A file named by its path: an absolute path stands as it is (the fallbacks, files the asset
    // store found), a relative one is an asset path.
    auto file = [](const std::string& path) -> std::string {
        if (std::filesystem::path(path).is_absolute()) return FileExists(path) ? path : "";
        return Assets::FindFile(path, {""}).value_or("");
    };
    // A face named by its name: the asset folder's fonts first, then the search folders. The
    // name must be a plain one, so that it cannot lead out of a folder.
    auto find = [this](const std::string& fileName) -> std::string {
        if (fileName.find_first_of("/\\") != std::string::npos) return {};
        if (auto asset = Assets::FindFile(std::string(kAssetFontFolder) + "/" + fileName, {""}))
            return *asset;
        for (const std::string& folder : folders_) {
            std::string path = folder + "/" + fileName;
            if (FileExists(path)) return path;
        }
        return {};
    };
    // "DejaVuSans" is searched as a face name, while "ui/Title.ttf" is taken as a path. Both lose
    // their ending here, so that bold can try "ui/Title-Bold.ttf" before "ui/Title.ttf".
    const bool isFile = name.ends_with(".ttf");
    const std::string stem(isFile ? name.substr(0, name.size() - 4) : name);
    auto lookUp = [&](const std::string& path) { return isFile ? file(path) : find(path); };
    if (bold) {
        std::string path = lookUp(stem + "-Bold.ttf");
        if (!path.empty()) return path;
        *synthBold = true;
    }
    return lookUp(stem + ".ttf");
}

_TTF_Font* FontLibrary::Get(std::string_view name, int size, bool bold, int outline) {
    if (!available_) return nullptr;
    if (name.empty()) name = kDefaultFontName;
    // Clamping comes before the key is built, so that requests with the same outcome share one
    // entry: sizes 0 and 1 both become 1, and size 20 with outline 30 becomes outline 20.
    size = std::clamp(size, 1, kMaxFontSize);
    outline = std::clamp(outline, 0, size);
    Key key{std::string(name), size, bold, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    bool synthBold = false;
    std::string path = Resolve(name, bold, &synthBold);
    if (path.empty() && name != kDefaultFontName) {
        if (reported_.insert(std::string(name)).second)
            Log::Error(kFontNotFound, name, kDefaultFontName);
        // Resolve sets synthBold anew, so the flag now tells whether the default face, not the
        // missing one, lacks a bold file.
        path = Resolve(kDefaultFontName, bold, &synthBold);
    }
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!font) {
        // The suffix keeps this report apart from the ones above, which use bare names and files
        // in the same set.
        if (reported_.insert(path + "#open").second)
            Log::Error(kFontCannotOpen, path.empty() ? std::string(name) : path, TTF_GetError());
    } else {
        // Style and outline are state of the font object itself, which is why the key includes
        // both and the cached faces are not shared between settings.
        if (synthBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    // A null is stored too, so that a face that failed is not searched for and opened again at
    // each request. The key holds the name asked for, even when the default face took its place.
    fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace rf
