#pragma once
// Texts drawn into RGBA8 images with SDL2_ttf: rich-text runs, lines, alignment and an outline.

#include <glm/vec4.hpp>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Image.h"

struct _TTF_Font;

namespace rf {

/// The font used when a text names none.
inline constexpr const char* kDefaultFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// Horizontal alignment of the lines of a text.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

/// How a text is drawn.
struct TextStyle {
    int fontSize = 48;  ///< pixels
    glm::vec4 color{1.f};
    int outlineWidth = 0;  ///< pixels; 0 draws no outline
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1.f;
    bool richText = true;
    std::string fontPath;  ///< a TrueType file; empty for kDefaultFontPath
};

/// Draws texts into images; owns the open fonts.
class TextRasterizer {
public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    /// Draws a text (straight alpha, rows top-down). An empty text gives an empty image and
    /// true; false with `error` when the font cannot be opened or drawing fails.
    bool Render(std::string_view text, const TextStyle& style, Image& out,
                std::string* error = nullptr);
    /// Height in pixels of one line of the style's base size (0 when the font cannot be opened).
    int LineHeight(const TextStyle& style);

private:
    _TTF_Font* Font(const std::string& path, int size, int outline, std::string* error);

    std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_;
    bool ready_ = false;
};

}  // namespace rf
