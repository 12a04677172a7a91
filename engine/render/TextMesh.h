#pragma once
// Text in the 3D world (ring and pad labels): a quad with the text drawn into its texture.

#include <glm/vec4.hpp>

#include <memory>
#include <string>

#include "engine/core/scene/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/TextRaster.h"

namespace rf {

/// World-space text in its object's x-y plane, read from -z, drawn by the text module as
/// interface texts are (the markup of engine/text/RichText.h). The texture is redrawn only when
/// the text or its look changes.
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
    TextAnchor anchor = TextAnchor::MiddleCenter;  ///< the point of the text at the object
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1.f;
    bool richText = true;
    int outlineWidth = 0;  ///< pixels at fontSize
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    /// Asset path of a .ttf (no extension); empty for the default face, in bold.
    std::string font;

private:
    void Refresh();
    glm::mat4 QuadMatrix() const;

    Texture texture_;
    // What the texture was last drawn from.
    std::string drawnText_;
    TextSettings drawnSettings_;
    glm::vec4 drawnOutline_{0.f};
    bool drawn_ = false;
    std::string fontName_;  // the font field the file below was found for
    std::string fontFile_;
    int lineHeightPx_ = 0;
    bool failed_ = false;
};

}  // namespace rf
