#pragma once
// A textured world-space quad with a colour tint.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace rf {

/// Draws a sprite: a quad in its object's x-y plane, seen from -z, tinted by `color`.
class SpriteRenderer : public Renderer {
public:
    /// The tint.
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& c) { color = c; }
    /// The image drawn (nullptr draws a plain quad).
    const std::shared_ptr<Texture>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Texture> texture) { sprite = std::move(texture); }
    /// World size of the quad: `size` when set, else the image's pixels / pixelsPerUnit, else 1.
    glm::vec2 WorldSize() const;

    void Collect(RenderQueue& queue, const CameraView& view) override;
    bool WorldBounds(glm::vec3& center, float& radius) const override;

    std::shared_ptr<Texture> sprite;  ///< serialized "sprite": an image asset
    glm::vec4 color{1.f};             ///< serialized "color"
    glm::vec2 size{0.f};              ///< serialized "size" (0 0: from the image)
    float pixelsPerUnit = 100.f;      ///< serialized "pixelsPerUnit"
};

}  // namespace rf
