#pragma once
// Fonts of every drawn text: SDL2_ttf faces found by name, opened once per size and outline.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace rf {

/// The face used when a text names none or names one that cannot be found.
inline constexpr std::string_view kDefaultFontName = "DejaVuSans";
/// The folder of the asset folder that holds the game's own faces ("<name>.ttf").
inline constexpr std::string_view kAssetFontFolder = "fonts";
/// Where the system's DejaVu faces live.
inline constexpr std::string_view kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
/// The system's faces for the characters the text's own face lacks, tried in order: Chinese,
/// Japanese and Korean, then Thai (each bold through its "-Bold" file when there is one).
inline constexpr std::array<std::string_view, 2> kFallbackFontFiles = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/tlwg/Loma.ttf",
};

/// Opens and keeps fonts; closes them, and shuts SDL2_ttf down, when destroyed.
class FontLibrary {
public:
    /// Starts SDL2_ttf; faces are looked for in the asset folder's fonts (wherever the asset
    /// folder is at the time), then in the system's DejaVu folder.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// False when SDL2_ttf could not start; texts then draw nothing.
    bool Available() const { return available_; }
    /// Replaces the folders searched for "<name>.ttf" after the asset folder's fonts, in order.
    void SetSearchFolders(std::vector<std::string> folders);

    /// The face of a name ("DejaVuSans", or a .ttf file: an absolute path or a path in the asset
    /// folder) at a pixel size, bold through its "-Bold" file when there is one, stroked by
    /// outline pixels. Null when nothing opens; an unknown name falls back to the default face
    /// and is reported once.
    _TTF_Font* Get(std::string_view name, int size, bool bold, int outline);

    /// Replaces the fallback faces (.ttf paths), in the order they are tried.
    void SetFallbackFiles(std::vector<std::string> files);
    /// Number of faces a text of one face can draw with: its own, then the fallbacks.
    std::size_t FaceCount() const { return 1 + fallbacks_.size(); }
    /// Face `index` for a text of face `name`: 0 is Get(name, ...), 1 and on the fallbacks in
    /// order. Null when it does not open (a missing fallback is reported once).
    _TTF_Font* Face(std::size_t index, std::string_view name, int size, bool bold, int outline);
    /// The face index that draws a character of a text of face `name`: its own face when that
    /// has the character (or no face has it), else the first fallback that has it.
    std::size_t FaceIndexFor(char32_t character, std::string_view name, int size, bool bold);

    /// Changes whenever what a name resolves to may change (another library, other folders), so
    /// that drawings made from this library can be kept and told apart.
    std::uint64_t Generation() const { return generation_; }
    /// Number of faces open (for tests and benchmarks).
    size_t OpenCount() const { return fonts_.size(); }

private:
    std::string Resolve(std::string_view name, bool bold, bool* synthBold);

    using Key = std::tuple<std::string, int, bool, int>;
    bool available_ = false;
    std::uint64_t generation_ = 0;
    std::vector<std::string> folders_;
    std::vector<std::string> fallbacks_;
    std::map<Key, _TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

}  // namespace rf
