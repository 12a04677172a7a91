/*
 * Ties camera and light components to the RenderSystem and turns their settings into the data that
 * drawing and screen point conversions need. Enabling a component registers it with the current
 * system, and Main and AllCameras search that system's list, so an unregistered camera is not
 * found. Conversions build the matrices and pixel rectangle afresh from the transform and fields
 * on each call, so there is no cache to refresh after a change. MakeView packs the same data for a
 * given target size.
 */
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/render/RenderSystem.h"

namespace rf {

namespace {

// Without an engine a fixed portrait size stands in, so pixel rectangles and aspect ratios still
// have a usable value.
glm::ivec2 ScreenSize() {
    if (Engine* engine = Engine::TryGet()) return {engine->ScreenWidth(), engine->ScreenHeight()};
    return {720, 1280};
}

}  // namespace

// With several tagged cameras the first in the system's list wins; depth plays no part.
Camera* Camera::Main() {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return nullptr;
    for (Camera* c : system->Cameras()) {
        if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag(kMainCameraTag)) return c;
    }
    return nullptr;
}

Camera* Camera::Current() {
    RenderSystem* system = RenderSystem::Current();
    return system ? system->DrawingCamera() : nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (RenderSystem* system = RenderSystem::Current()) {
        for (Camera* c : system->Cameras())
            if (c->IsActiveAndEnabled()) out.push_back(c);
    }
    // Stable, so cameras of equal depth keep their order in the system's list.
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::vec4 Camera::PixelRect() const {
    const glm::ivec2 screen = ScreenSize();
    // On a 720 x 1280 screen a rect of (0.5, 0, 0.5, 1) gives (360, 0, 360, 1280), and Aspect()
    // then answers 0.28125.
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0.f), glm::vec4(1.f));
    return rf::PixelRect(r, screen.x, screen.y);
}

float Camera::Aspect() const {
    const glm::vec4 r = PixelRect();
    return r.w > 0.f ? r.z / r.w : 1.f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return rf::ViewMatrix(t.Position(), t.Rotation());
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Keeps near above zero and far beyond near, as the projection divides by their difference:
    // near 0.3 with far 0.1 gives far 0.301. The field of view is clamped below for the same
    // reason, because its half-angle tangent is 0 at 0 degrees and unbounded at 180.
    const float nearPlane = std::max(nearClipPlane, 0.0001f);
    const float farPlane = std::max(farClipPlane, nearPlane + 0.001f);
    if (orthographic)
        return OrthographicProjection(orthographicSize, Aspect(), nearPlane, farPlane);
    return PerspectiveProjection(std::clamp(fieldOfView, 0.01f, 179.f), Aspect(), nearPlane,
                                 farPlane);
}

CameraView Camera::MakeView(glm::ivec2 screen) const {
    CameraView v;
    v.view = ViewMatrix();
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0.f), glm::vec4(1.f));
    const glm::vec4 px = rf::PixelRect(r, screen.x, screen.y);
    // Uses the size passed in, not ScreenSize() as Aspect() does. The clamps below repeat those of
    // ProjectionMatrix; if the two drift apart, converted screen points no longer fall on what is
    // drawn.
    const float aspect = px.w > 0.f ? px.z / px.w : 1.f;
    const float nearPlane = std::max(nearClipPlane, 0.0001f);
    const float farPlane = std::max(farClipPlane, nearPlane + 0.001f);
    v.projection = orthographic
                       ? OrthographicProjection(orthographicSize, aspect, nearPlane, farPlane)
                       : PerspectiveProjection(std::clamp(fieldOfView, 0.01f, 179.f), aspect,
                                               nearPlane, farPlane);
    v.position = GetTransform().Position();
    // The viewport stays normalised; the pixel rectangle only served for the aspect.
    v.viewport = r;
    switch (clearFlags) {
        case CameraClearFlags::Skybox:
            v.clear = ClearMode::Sky;
            break;
        case CameraClearFlags::SolidColor:
            v.clear = ClearMode::SolidColor;
            break;
        case CameraClearFlags::Depth:
            v.clear = ClearMode::DepthOnly;
            break;
        case CameraClearFlags::Nothing:
            v.clear = ClearMode::Nothing;
            break;
    }
    v.background = backgroundColor;
    return v;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return rf::WorldToScreenPoint(world, ViewMatrix(), ProjectionMatrix(), PixelRect());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return rf::ScreenToWorldPoint(screen, ViewMatrix(), ProjectionMatrix(), PixelRect());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 r = PixelRect();
    const glm::vec3 s = WorldToScreenPoint(world);
    // A rectangle without width or height gives 0 instead of a division by zero. With x 360 and
    // width 360, screen x 540 becomes 0.5.
    return {r.z > 0.f ? (s.x - r.x) / r.z : 0.f, r.w > 0.f ? (s.y - r.y) / r.w : 0.f, s.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return rf::ScreenPointToRay(screen, ViewMatrix(), ProjectionMatrix(), PixelRect());
}

void Camera::OnEnable() {
    if (registered_) return;
    // Without a system the flag stays false, so a later OnEnable tries again.
    if (RenderSystem* system = RenderSystem::Current()) {
        system->Add(*this);
        registered_ = true;
    }
}

void Camera::OnDisable() {
    if (!registered_) return;
    if (RenderSystem* system = RenderSystem::Current()) system->Remove(*this);
    // Cleared even when the system has gone, so the next OnEnable registers with the system
    // current by then.
    registered_ = false;
}

void Camera::OnDestroy() {
    // Covers destruction without a disable before it; after one, registered_ is false and this
    // does nothing.
    OnDisable();
}

DirectionalLightData Light::Data() const {
    DirectionalLightData d;
    d.direction = GetTransform().Forward();
    // Drops alpha; intensity travels separately and is not multiplied in.
    d.color = glm::vec3(color);
    d.intensity = intensity;
    return d;
}

// Follows the same registration rules as Camera: the flag prevents a second Add, and Remove runs
// only after an Add.
void Light::OnEnable() {
    if (registered_) return;
    if (RenderSystem* system = RenderSystem::Current()) {
        system->Add(*this);
        registered_ = true;
    }
}

void Light::OnDisable() {
    if (!registered_) return;
    if (RenderSystem* system = RenderSystem::Current()) system->Remove(*this);
    registered_ = false;
}

void Light::OnDestroy() {
    OnDisable();
}

// The field names are string literals, so renaming a member does not change them.
RF_COMPONENT(Camera) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
    t.Field("rect", &Camera::rect);
    t.Field("cullingMask", &Camera::cullingMask);
}

RF_COMPONENT(Light) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
}

}  // namespace rf
