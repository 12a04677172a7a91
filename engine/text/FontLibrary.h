#pragma once
// Fonts of every drawn text: SDL2_ttf faces found by name, opened once per size and outline.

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
/// Where the system's DejaVu faces live.
inline constexpr std::string_view kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

/// Opens and keeps fonts; closes them, and shuts SDL2_ttf down, when destroyed.
class FontLibrary {
public:
    /// Starts SDL2_ttf; searches the assets' fonts folder, then the system's DejaVu folder.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// False when SDL2_ttf could not start; texts then draw nothing.
    bool Available() const { return available_; }
    /// Replaces the folders searched for "<name>.ttf", in order.
    void SetSearchFolders(std::vector<std::string> folders);

    /// The face of a name ("DejaVuSans", or a path to a .ttf file) at a pixel size, bold through
    /// its "-Bold" file when there is one, stroked by outline pixels. Null when nothing opens;
    /// an unknown name falls back to the default face and is reported once.
    _TTF_Font* Get(std::string_view name, int size, bool bold, int outline);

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
    std::map<Key, _TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

}  // namespace rf
