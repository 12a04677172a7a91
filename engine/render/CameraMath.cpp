/*
 * Builds camera matrices and uses them to carry points between world, view, clip and pixel space,
 * without keeping state. WorldToScreenPoint goes forward through view and projection, while
 * ScreenToWorldPoint and ScreenPointToRay go back through inverses and share ScreenToNdc. All of
 * it assumes a left-handed frame with clip depth from -1 to 1, so the projections, the unprojected
 * depths and the frustum planes must change together.
 */
#include "engine/render/CameraMath.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace rf {

glm::mat4 PerspectiveProjection(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearPlane, float farPlane) {
    const float halfWidth = halfHeight * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    // Rotates first, then moves, so the camera turns about its own position; the inverse takes
    // world points into its frame.
    const glm::mat4 world = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

glm::vec4 PixelRect(const glm::vec4& viewport, int targetWidth, int targetHeight) {
    return {viewport.x * float(targetWidth), viewport.y * float(targetHeight),
            viewport.z * float(targetWidth), viewport.w * float(targetHeight)};
}

glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::mat4& view,
                             const glm::mat4& projection, const glm::vec4& pixelRect) {
    const glm::vec4 eye = view * glm::vec4(world, 1.f);
    const glm::vec4 clip = projection * eye;
    // Avoids dividing by zero for a point level with the camera in perspective. A negative w is
    // kept, so points behind the camera land mirrored on the screen and only their negative z
    // tells them apart.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {pixelRect.x + (ndc.x * 0.5f + 0.5f) * pixelRect.z,
            pixelRect.y + (ndc.y * 0.5f + 0.5f) * pixelRect.w, eye.z};
}

namespace {

// The view-space point on the line through an NDC point whose z equals `depth`.
glm::vec3 UnprojectAtDepth(const glm::vec2& ndc, float depth, const glm::mat4& projection) {
    // Unprojects the point at both depth ends and interpolates by view-space z, which serves
    // perspective and orthographic alike. A depth outside the clip planes extrapolates along the
    // same line.
    const glm::mat4 inverse = glm::inverse(projection);
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.f, 1.f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    const float span = b.z - a.z;
    const float t = std::abs(span) > 1e-12f ? (depth - a.z) / span : 0.f;
    return a + (b - a) * t;
}

glm::vec2 ScreenToNdc(const glm::vec2& screen, const glm::vec4& pixelRect) {
    // An empty rectangle counts as one pixel to avoid a division by zero. With x 360 and width
    // 360, screen x 540 gives 0, the centre.
    const float w = pixelRect.z > 0.f ? pixelRect.z : 1.f;
    const float h = pixelRect.w > 0.f ? pixelRect.w : 1.f;
    return {(screen.x - pixelRect.x) / w * 2.f - 1.f, (screen.y - pixelRect.y) / h * 2.f - 1.f};
}

}  // namespace

glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const glm::mat4& view,
                             const glm::mat4& projection, const glm::vec4& pixelRect) {
    const glm::vec3 eye =
        UnprojectAtDepth(ScreenToNdc(glm::vec2(screen), pixelRect), screen.z, projection);
    return glm::vec3(glm::inverse(view) * glm::vec4(eye, 1.f));
}

Ray ScreenPointToRay(const glm::vec2& screen, const glm::mat4& view, const glm::mat4& projection,
                     const glm::vec4& pixelRect) {
    const glm::mat4 inverse = glm::inverse(projection * view);
    const glm::vec2 ndc = ScreenToNdc(screen, pixelRect);
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.f, 1.f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    // The origin lies on the near plane, not at the camera's position.
    return {a, glm::normalize(b - a)};
}

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[column][row]).
    auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    // A point is inside when -w <= x, y, z <= w in clip space, so each sum or difference with row
    // 3 is a plane that is non-negative inside: left, right, bottom, top, near, far.
    planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (glm::vec4& p : planes_) {
        // Unit normals make the dot product below a true distance, comparable with a radius.
        const float length = glm::length(glm::vec3(p));
        if (length > 0.f) p /= length;
    }
}

bool Frustum::IntersectsSphere(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : planes_) {
        // Rejects only a sphere wholly behind one plane: distance -2 with radius 1 fails, -0.5
        // stays. One outside near a corner may still pass.
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace rf
