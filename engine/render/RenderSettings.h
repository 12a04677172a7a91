#pragma once
// The render settings of the active scene: sky material, fog and ambient light.
//
// A scene file sets them under "settings": {"render": {"sky": "materials/Sky", "fog": true,
// "fogMode": "Linear" | 1..3, "fogColor": [r, g, b, a], "fogStartDistance": 20,
// "fogEndDistance": 100, "fogDensity": 0.5, "ambientLight": [r, g, b, a]}}.

#include <glm/vec4.hpp>

#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Result.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace rf {

/// One scene's render settings.
struct SceneRenderSettings {
    FogSettings fog;
    glm::vec4 ambientLight{0.4f, 0.4f, 0.4f, 1.f};
    std::shared_ptr<Material> skybox;
};

/// Reads a scene file's "render" settings into `out`; a failure names the malformed key (what
/// was read before it stays in `out`, so the scene keeps the settings that read).
Result<> ParseRenderSettings(const Json& json, SceneRenderSettings& out);

/// The render settings of the active scene, shared by all its cameras.
class RenderSettings {
public:
    /// The whole record of the active scene.
    static SceneRenderSettings& Current();

    static bool Fog() { return Current().fog.enabled; }
    static void SetFog(bool on) { Current().fog.enabled = on; }
    static FogMode GetFogMode() { return Current().fog.mode; }
    static void SetFogMode(FogMode mode) { Current().fog.mode = mode; }
    static glm::vec4 FogColor() { return Current().fog.color; }
    static void SetFogColor(const glm::vec4& c) { Current().fog.color = c; }
    static float FogStartDistance() { return Current().fog.startDistance; }
    static void SetFogStartDistance(float d) { Current().fog.startDistance = d; }
    static float FogEndDistance() { return Current().fog.endDistance; }
    static void SetFogEndDistance(float d) { Current().fog.endDistance = d; }
    static float FogDensity() { return Current().fog.density; }
    static void SetFogDensity(float d) { Current().fog.density = d; }
    /// The sky material (its "_Rotation" turns a panorama), or nullptr.
    static std::shared_ptr<Material> Skybox() { return Current().skybox; }
    static void SetSkybox(std::shared_ptr<Material> m) { Current().skybox = std::move(m); }
    static glm::vec4 AmbientLight() { return Current().ambientLight; }
    static void SetAmbientLight(const glm::vec4& c) { Current().ambientLight = c; }
};

}  // namespace rf
