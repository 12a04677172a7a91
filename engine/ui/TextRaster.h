#pragma once
// Lays out and rasterises interface texts into RGBA8 pixel buffers with SDL2_ttf.

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"

namespace rf {

/// Where a text block sits in its rectangle.
enum class UiTextAnchor : int32_t {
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

/// Everything that decides a text's pixels; two equal settings give equal bitmaps.
struct TextSettings {
    std::string font = std::string(kDefaultFontName);  ///< face name or .ttf path
    int fontSize = 14;                                 ///< pixel size outside size tags
    Color32 color{255, 255, 255, 255};                 ///< colour of text outside colour tags
    bool bold = false;                                 ///< bold outside bold tags
    UiTextAnchor alignment = UiTextAnchor::UpperLeft;  ///< where lines and the block sit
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

    bool Empty() const { return width == 0 || height == 0; }
};

/// Offset of a block's bottom-left corner from its rectangle's bottom-left corner (y up).
glm::vec2 AlignBlock(UiTextAnchor alignment, glm::vec2 blockSize, glm::vec2 rectSize);

/// Lays out and draws a text (UTF-8, '\n' breaks lines).
TextBitmap RasterizeText(FontLibrary& fonts, std::string_view text, const TextSettings& settings);

/// The size the laid-out text takes, without drawing it.
glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, const TextSettings& settings);

/// Horizontal pixel offset of the caret before byte offset `at` of a one-line plain text.
float CaretOffset(FontLibrary& fonts, std::string_view text, size_t at,
                  const TextSettings& settings);

}  // namespace rf
