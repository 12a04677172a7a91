#pragma once
// Draws its object's MeshFilter mesh with its materials.

#include "engine/render/Renderer.h"

namespace rf {

/// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    void Collect(RenderQueue& queue, const CameraView& view) override;
    bool WorldBounds(glm::vec3& center, float& radius) const override;
};

}  // namespace rf
