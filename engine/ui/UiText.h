#pragma once
// An interface text: UTF-8 with line breaks and the engine's rich-text markup, drawn by the text
// module as 3D labels are.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/text/TextRaster.h"
#include "engine/ui/Graphic.h"

namespace rf {

class FontLibrary;

/// Draws a text in its rectangle. The pixels are made again only when the text or its look
/// changes (not for moves, size changes without wrapping, alpha or outline colour).
class UiText final : public Graphic {
public:
    std::string text;                                  ///< UTF-8; '\n' breaks lines
    std::string font = std::string(kDefaultFontName);  ///< face name or .ttf path
    int fontSize = 14;                                 ///< size in canvas units
    bool bold = false;                                 ///< bold face
    TextAnchor alignment = TextAnchor::UpperLeft;      ///< where the text sits in its rectangle
    float lineSpacing = 1.0f;                          ///< multiple of the font's line height
    bool richText = true;                              ///< markup tags take effect
    bool wrap = false;                                 ///< break lines to fit the rectangle's width
    /// Draw smaller than fontSize, down to minFontSize, where the text would not fit its
    /// rectangle otherwise (the largest size that fits).
    bool bestFit = false;
    int minFontSize = 10;  ///< the smallest size a best fit draws at, in canvas units

    /// Sets the string.
    void SetText(std::string value) { text = std::move(value); }
    /// The string as set, markup included.
    const std::string& GetText() const { return text; }
    /// Length in UTF-16 code units, markup included (how the game counts characters).
    size_t Length() const { return Utf16Length(text); }
    /// The size the laid-out text takes.
    glm::vec2 PreferredSize();
    /// Number of times the pixels were made (for tests and benchmarks).
    int RenderCount() const { return renders_; }

protected:
    void BuildMesh(UiMesh& mesh, std::vector<Part>& parts, const rf::Rect& rect,
                   Color32 vertexColor) override;
    bool ContentChanged() override;

private:
    TextSettings CurrentSettings() const;
    int FittedSize(const TextSettings& settings, glm::vec2 room) const;
    FontLibrary* Fonts() const;

    TextSettings rendered_;
    std::string renderedText_;
    bool hasRender_ = false;
    std::shared_ptr<Image> fill_;
    std::shared_ptr<Image> outline_;
    glm::vec2 blockSize_{0.0f};
    int pad_ = 0;
    Color builtOutline_ = Color::Clear();
    bool builtOutlineOn_ = false;
    int renders_ = 0;
    // The last best fit: what it was made for, and the size found.
    mutable TextSettings fitFor_;
    mutable std::string fitText_;
    mutable glm::vec2 fitRoom_{-1.0f};
    mutable std::uint64_t fitGeneration_ = 0;
    mutable int fitSmallest_ = 0;
    mutable int fitSize_ = 0;
};

/// Draws an outline around the text on its object in its own colour (its alpha times the
/// text's); the distance is the stroke width in pixels.
class Outline final : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};  ///< outline colour
    float effectDistance = 1.0f;                ///< stroke width in canvas units

    /// Sets the outline colour's alpha alone.
    void SetAlpha(float alpha) { effectColor.a = alpha; }
};

}  // namespace rf
