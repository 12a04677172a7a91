#pragma once
// Cameras: perspective or orthographic views of the scene, the main camera, screen points.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/scene/Reflection.h"
#include "engine/render/CameraMath.h"
#include "engine/render/RenderTypes.h"

namespace rf {

/// What a camera clears its viewport with (values as stored in scene files).
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// A camera. The main camera is the first active camera whose object is tagged "MainCamera".
/// Screen points are pixels, origin bottom left, y up; z is the distance in front of the camera.
class Camera : public Component {
public:
    /// Tag that marks the main camera's object.
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// The main camera, or nullptr.
    static Camera* Main();
    /// The camera drawing right now (inside the "about to be drawn" calls), or nullptr.
    static Camera* Current();
    /// Every active and enabled camera, in drawing order (rising depth).
    static std::vector<Camera*> AllCameras();

    /// Width over height of the camera's pixel rectangle.
    float Aspect() const;
    /// The camera's pixel rectangle on the screen (x, y, width, height).
    glm::vec4 PixelRect() const;
    /// World to view matrix.
    glm::mat4 ViewMatrix() const;
    /// View to clip matrix.
    glm::mat4 ProjectionMatrix() const;
    /// The view handed to the render device.
    CameraView MakeView(glm::ivec2 screen) const;

    /// A world point as a screen point.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// A screen point (z = distance in front of the camera) as a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// A world point in viewport coordinates (0..1 across the camera's rectangle; z distance).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// The ray from the camera through a screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    float fieldOfView = 60.f;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  ///< half the visible height
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 0.f};
    float depth = 0.f;                   ///< lower draws first
    glm::vec4 rect{0.f, 0.f, 1.f, 1.f};  ///< normalised viewport
    int cullingMask = -1;                ///< layers drawn (bit per layer)

private:
    friend class RenderSystem;
    bool registered_ = false;
};

/// A directional light; it shines along its object's forward (+z) axis.
class Light : public Component {
public:
    /// The light as the shaders see it.
    DirectionalLightData Data() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    glm::vec4 color{1.f};
    float intensity = 1.f;

private:
    bool registered_ = false;
};

}  // namespace rf

RF_ENUM_NAMES(rf::CameraClearFlags, {"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4});
