#pragma once
// Text in the 3D world (ring and pad labels): a quad with the text drawn into its texture.

#include <glm/vec4.hpp>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"

namespace rf {

/// Which point of the text sits at the object's position.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// World-space text in its object's x-y plane, read from -z. Supports the rich-text subset of
/// RichText.h. The texture is redrawn only when the text or its look changes.
class TextMesh : public Renderer {
public:
    /// The text.
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    /// The base colour (tags may override parts).
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& c) { color = c; }
    /// World size of the drawn text (0 0 when empty).
    glm::vec2 WorldSize();
    /// The texture holding the drawn text (refreshed on demand).
    const Texture& GetTexture();

    void Collect(RenderQueue& queue, const CameraView& view) override;
    bool WorldBounds(glm::vec3& center, float& radius) const override;

    std::string text;
    int fontSize = 64;          ///< raster size in pixels
    float characterSize = 1.f;  ///< world height of one line of the base size
    glm::vec4 color{1.f};
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1.f;
    bool richText = true;
    int outlineWidth = 0;  ///< pixels at fontSize
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    std::string font;  ///< asset path of a .ttf (no extension); empty for the default font

private:
    void Refresh();
    glm::mat4 QuadMatrix() const;

    Texture texture_;
    std::string drawnKey_;
    std::string fontName_;  // the font field the file below was found for
    std::string fontFile_;
    int lineHeightPx_ = 0;
    bool failed_ = false;
};

}  // namespace rf

RF_ENUM_NAMES(rf::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
              {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6},
              {"LowerCenter", 7}, {"LowerRight", 8});
RF_ENUM_NAMES(rf::TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2});
