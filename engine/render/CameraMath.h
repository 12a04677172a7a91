#pragma once
// Projections, screen points and view frustums of cameras.
//
// Screen points are pixels with the origin at the bottom left and y up; their z is the distance
// in front of the camera along its forward axis (negative behind it).

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace rf {

/// A perspective projection for the left-handed frame (camera looks along +z), depth -1..1.
glm::mat4 PerspectiveProjection(float fovYDegrees, float aspect, float nearPlane, float farPlane);
/// An orthographic projection; `halfHeight` is half the visible height in world units.
glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearPlane, float farPlane);
/// The view matrix of a camera at `position` turned by `rotation` (scale is ignored).
glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation);

/// Pixel rectangle (x, y, width, height) of a normalised viewport on a target of `size` pixels.
glm::vec4 PixelRect(const glm::vec4& viewport, int targetWidth, int targetHeight);
/// A world point as a screen point.
glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::mat4& view,
                             const glm::mat4& projection, const glm::vec4& pixelRect);
/// A screen point (z = distance in front of the camera) as a world point.
glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const glm::mat4& view,
                             const glm::mat4& projection, const glm::vec4& pixelRect);

/// A ray in world space.
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
};
/// The ray from the camera through a screen point.
Ray ScreenPointToRay(const glm::vec2& screen, const glm::mat4& view, const glm::mat4& projection,
                     const glm::vec4& pixelRect);

/// The six planes of a view-projection; tests bounding spheres.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    /// True when any part of the sphere may be inside.
    bool IntersectsSphere(const glm::vec3& center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace rf
