#pragma once
// The base of everything a camera draws: materials (shared asset or the renderer's own copy),
// visibility, and the "about to be drawn" call to the object's other components.

#include <glm/vec3.hpp>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"

namespace rf {

class Camera;
struct ComponentClass;
class MeshFilter;
class ParticleSystem;

/// Implemented by components that want to know when a camera is about to draw their object:
/// called once per camera that draws it, before it is drawn (Camera::Current() is that camera).
class WillRenderReceiver {
public:
    virtual ~WillRenderReceiver() = default;
    /// A camera is about to draw this object.
    virtual void OnWillRenderObject() = 0;
};

/// Base of the drawing components. Drawn while it and its object are active and enabled.
class Renderer : public Component {
public:
    /// The first shared material (the asset), or nullptr.
    std::shared_ptr<Material> SharedMaterial() const;
    /// Replaces the first shared material and forgets the own instance.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// All shared materials; the mesh is drawn once with each.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    /// The renderer's own copy of its first material, made from the shared one on the first
    /// call; changes to it show on this renderer only and never reach the asset.
    Material& GetMaterial();
    /// Assigns the first material: an asset becomes the shared material (the own copy is
    /// dropped); any other material becomes this renderer's own instance as it is.
    void SetMaterial(std::shared_ptr<Material> material);
    /// True once the renderer holds its own instance.
    bool HasMaterialInstance() const { return instance_ != nullptr; }
    /// The material drawn in a slot (the own instance in slot 0 when there is one), or nullptr.
    const Material* DrawnMaterial(std::size_t slot) const;

    /// True when a camera drew it in the last rendered frame.
    bool IsVisible() const { return visible_; }

    /// Adds what it draws for one camera.
    virtual void Collect(RenderQueue& queue, const CameraView& view) = 0;
    /// A world-space bounding sphere for culling; false when it is always drawn.
    virtual bool WorldBounds(glm::vec3& center, float& radius) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Serialized: the materials, in slot order.
    std::vector<std::shared_ptr<Material>> materials;
    /// Serialized: blended renderers draw in rising order (then far to near).
    int sortingOrder = 0;

protected:
    /// The MeshFilter on this object, or nullptr (looked up again only when the object's
    /// components changed).
    const MeshFilter* Filter() const;

private:
    friend class RenderSystem;
    // What the per-frame work needs from the object's other components, found once and kept
    // until the object's components change (compared by address and class, so a component
    // freed and replaced at the same address by another class is noticed).
    void RefreshComponentCache() const;
    struct ComponentCache {
        std::uint64_t version = 0;  // the object's ComponentsVersion when filled
        const MeshFilter* filter = nullptr;
        std::vector<std::pair<Component*, WillRenderReceiver*>> receivers;
    };
    mutable ComponentCache cache_;
    ParticleSystem* particles_ = nullptr;  // this renderer as a particle system, set on Add
    std::shared_ptr<Material> instance_;
    bool visible_ = false;
    bool registered_ = false;
};

}  // namespace rf
