#pragma once
// What a render device needs besides the draw items: fog, light, sky and camera views.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace rf {

class Material;

/// How fog grows with distance (values as stored in scene files).
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// The scene's fog, shared by all cameras and applied by every shader but the sky's.
struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    glm::vec4 color{1.f};
    float startDistance = 20.f;
    float endDistance = 100.f;
    float density = 0.5f;
};

/// Fraction of the surface colour that survives fog at a distance (1 clear, 0 all fog).
float FogVisibility(const FogSettings& fog, float distance);

/// A directional light as the shaders see it.
struct DirectionalLightData {
    glm::vec3 direction{0.f, -1.f, 0.f};  ///< the way the light travels, in world space
    glm::vec3 color{1.f};
    float intensity = 1.f;
};

/// The lighting and environment of one scene's frame.
struct RenderEnvironment {
    FogSettings fog;
    glm::vec3 ambient{0.4f};
    bool hasLight = false;
    DirectionalLightData light;
    const Material* sky = nullptr;  ///< sky material, or nullptr
};

/// What a camera clears before drawing.
enum class ClearMode { Sky, SolidColor, DepthOnly, Nothing };

/// A camera as the device sees it.
struct CameraView {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::vec3 position{0.f};
    glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};  ///< x, y, width, height as fractions of the target
    ClearMode clear = ClearMode::Sky;
    glm::vec4 background{0.19f, 0.3f, 0.47f, 1.f};
};

/// Counts of one frame, the same for the GL and the null device.
struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    std::int64_t triangles = 0;
    int cameras = 0;
};

/// A captured frame: RGB bytes, rows top-down.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

}  // namespace rf
