#pragma once
// Lays out and rasterises texts (markup, fonts, lines, alignment, outline) into RGBA8 pixel
// buffers with SDL2_ttf: the one text path of 3D labels and interface texts.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/scene/Reflection.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"

namespace rf {

/// Which point of a text block sits at its anchor: the block's place in its rectangle, or the
/// point of a label at its object.
enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Horizontal alignment of the lines of a text within its block.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

/// The anchor of the upper row that aligns lines as the alignment does.
constexpr TextAnchor UpperAnchorOf(TextAlignment alignment) {
    return static_cast<TextAnchor>(static_cast<int>(alignment));
}

/// Everything that decides a text's pixels; two equal settings give equal bitmaps.
struct TextSettings {
    std::string font = std::string(kDefaultFontName);  ///< face name or .ttf path
    int fontSize = 14;                                 ///< pixel size outside size tags
    glm::vec4 color{1.0f};                             ///< colour outside colour tags
    bool bold = false;                                 ///< bold outside bold tags
    TextAnchor alignment = TextAnchor::UpperLeft;      ///< where lines and the block sit
    float lineSpacing = 1.0f;                          ///< multiple of the font's line height
    bool richText = true;      ///< tags take effect (else they show as typed)
    bool wrap = false;         ///< break lines at spaces to fit the rectangle's width
    glm::vec2 rectSize{0.0f};  ///< the rectangle the block is aligned in
    int outlineSize = 0;       ///< outline stroke in pixels; 0 draws none

    bool operator==(const TextSettings&) const = default;
};

/// A rasterised text: a fill image with the run colours baked in and, with an outline, a white
/// coverage image of the stroke, both the same size. Rows run top to bottom.
struct TextBitmap {
    int width = 0;                 ///< pixels
    int height = 0;                ///< pixels
    std::vector<uint8_t> fill;     ///< RGBA8
    std::vector<uint8_t> outline;  ///< RGBA8, white with the stroke's coverage as alpha
    glm::vec2 offset{0.0f};        ///< bottom-left of the bitmap from the rectangle's bottom-left
    glm::vec2 blockSize{0.0f};     ///< size of the laid-out text without the outline margin
    int lineCount = 0;             ///< lines laid out
    bool fontMissing = false;      ///< no face could be opened, so nothing was laid out

    bool Empty() const { return width == 0 || height == 0; }
};

/// Offset of a block's bottom-left corner from its rectangle's bottom-left corner (y up).
glm::vec2 AlignBlock(TextAnchor alignment, glm::vec2 blockSize, glm::vec2 rectSize);

/// Lays out and draws a text (UTF-8, '\n' breaks lines).
TextBitmap RasterizeText(FontLibrary& fonts, std::string_view text, const TextSettings& settings);

/// The size the laid-out text takes, without drawing it.
glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, const TextSettings& settings);

/// Height in pixels of one line of the settings' base size and spacing (0 without a face).
int LineHeight(FontLibrary& fonts, const TextSettings& settings);

/// Horizontal pixel offset of the caret before byte offset `at` of a one-line plain text.
float CaretOffset(FontLibrary& fonts, std::string_view text, size_t at,
                  const TextSettings& settings);

/// One image of a bitmap: the fill over the stroke painted in the outline colour (straight
/// alpha), every clear pixel given its nearest drawn colour so that filtering and smaller mip
/// levels do not blend glyph edges with an unrelated one. An empty bitmap gives an empty image.
Image FlattenText(const TextBitmap& bitmap, const glm::vec4& outlineColor);

}  // namespace rf

RF_ENUM_NAMES(rf::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
              {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6},
              {"LowerCenter", 7}, {"LowerRight", 8});
RF_ENUM_NAMES(rf::TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2});
