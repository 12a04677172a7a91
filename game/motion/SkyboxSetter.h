#pragma once
// Sky and fog of the scene from values given in the scene: the sky material, its turn and fog.

#include <glm/vec4.hpp>

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace ringfall {

/// The sky material's float that turns the sky, written by SkyboxRotator.
inline constexpr std::string_view kSkyRotationProperty = "_Rotation";

/// Puts its sky material into the scene's render settings on its first frame (none clears it).
class SkyboxSetter final : public rf::Component {
public:
    std::shared_ptr<rf::Material> skybox;  ///< the sky material the scene gets

    void Start() override;
};

/// Turns the sky by writing a growing value into the sky material's "_Rotation".
class SkyboxRotator final : public rf::Component {
public:
    float RotationPerSecond = 1.0f;  ///< growth of the value per second while rotating
    bool rotateEnabled = false;      ///< the value grows every frame
    float initRotation = 0.0f;       ///< the start value, then the running value (never wrapped)

    /// Flips rotateEnabled, then writes the current value.
    void ToggleSkyboxRotation();
    /// Writes a value into the scene's sky material, when there is one.
    void SetSkyboxRotation(float rotation);

    void Start() override;
    void Update() override;
};

/// Writes the scene's fog from its fields on its first frame and on UpdateFog.
class FogSetter final : public rf::Component {
public:
    bool fog = true;                             ///< fog on or off
    rf::FogMode fogMode = rf::FogMode::Linear;   ///< how fog grows with distance
    glm::vec4 fogColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< RGBA
    float fogStartDistance = 20.0f;              ///< where linear fog begins
    float fogEndDistance = 100.0f;               ///< where linear fog is full
    float fogDensity = 0.5f;                     ///< density of the exponential modes

    /// Fog colour; a write waits for the next UpdateFog.
    const glm::vec4& FogColor() const { return fogColor; }
    void SetFogColor(const glm::vec4& c) { fogColor = c; }
    /// Start distance of linear fog; a write waits for the next UpdateFog.
    float FogStartDistance() const { return fogStartDistance; }
    void SetFogStartDistance(float d) { fogStartDistance = d; }
    /// End distance of linear fog; a write waits for the next UpdateFog.
    float FogEndDistance() const { return fogEndDistance; }
    void SetFogEndDistance(float d) { fogEndDistance = d; }
    /// Density of exponential fog; a write waits for the next UpdateFog.
    float FogDensity() const { return fogDensity; }
    void SetFogDensity(float d) { fogDensity = d; }

    /// Switches the scene's fog as fog says and, when on, writes the other settings.
    void UpdateFog();

    void Start() override;
};

}  // namespace ringfall
