/*
 * Keeps a renderer's materials, a cached lookup of the components beside it and its registration
 * with the render system. A private material instance can stand in for slot 0, and DrawnMaterial()
 * prefers it to the shared list. Enabling and disabling add the renderer to the system's drawing
 * list and take it out again.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace rf {

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
    // A leftover instance would keep hiding the new material in slot 0.
    instance_.reset();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    instance_.reset();
}

Material& Renderer::GetMaterial() {
    if (!instance_) {
        std::shared_ptr<Material> shared = SharedMaterial();
        // Cloned on first access, so edits through the returned reference don't reach other users
        // of the shared material. Later calls return the same instance.
        instance_ = shared ? shared->Clone() : std::make_shared<Material>();
    }
    return *instance_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    // A material made at run time becomes the instance. An asset, or null, goes to the shared slot
    // and drops the instance.
    if (material && !material->IsAsset()) {
        instance_ = std::move(material);
    } else {
        SetSharedMaterial(std::move(material));
    }
}

const Material* Renderer::DrawnMaterial(std::size_t slot) const {
    if (slot == 0 && instance_) return instance_.get();
    return slot < materials.size() ? materials[slot].get() : nullptr;
}

void Renderer::RefreshComponentCache() const {
    const GameObject& object = GetGameObject();
    // Rescans only when the object's component version has changed, as this runs for each renderer
    // in each view.
    if (cache_.version == object.ComponentsVersion()) return;
    cache_.version = object.ComponentsVersion();
    cache_.receivers.clear();
    cache_.filter = nullptr;
    for (const auto& c : object.Components()) {
        // With several mesh filters, the first in component order wins.
        if (!cache_.filter) cache_.filter = dynamic_cast<const MeshFilter*>(c.get());
        if (auto* receiver = dynamic_cast<WillRenderReceiver*>(c.get())) {
            cache_.receivers.emplace_back(c.get(), receiver);
        }
    }
}

const MeshFilter* Renderer::Filter() const {
    RefreshComponentCache();
    return cache_.filter;
}

bool Renderer::WorldBounds(glm::vec3&, float&) const {
    // Reporting no bounds keeps Render() from culling renderers that don't override this.
    return false;
}

void Renderer::OnEnable() {
    if (registered_) return;
    // Without a running system registered_ stays false, so a later OnEnable can still register.
    if (RenderSystem* system = RenderSystem::Current()) {
        system->Add(*this);
        registered_ = true;
    }
}

void Renderer::OnDisable() {
    // Makes a second call harmless, such as OnDestroy after the renderer was already disabled.
    if (!registered_) return;
    if (RenderSystem* system = RenderSystem::Current()) system->Remove(*this);
    registered_ = false;
    visible_ = false;
}

void Renderer::OnDestroy() {
    OnDisable();
}

RF_COMPONENT(Renderer) {
    t.Field("materials", &Renderer::materials);
    t.Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace rf
