/*
 * Puts the sky material, its rotation and the fog of a scene into the shared render settings. The
 * setter installs a material once, while the rotator looks up whatever material is installed at
 * each write. A rotator that starts before the setter therefore writes its first value into the
 * earlier sky, if there is one. Fog fields reach the settings only through UpdateFog.
 */
#include "game/motion/SkyboxSetter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/render/RenderSettings.h"

RF_ENUM_NAMES(rf::FogMode, {"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3});

namespace ringfall {

RF_COMPONENT(SkyboxSetter) {
    t.Field("skybox", &SkyboxSetter::skybox);
}

RF_COMPONENT(SkyboxRotator) {
    t.Field("RotationPerSecond", &SkyboxRotator::RotationPerSecond);
    t.Field("rotateEnabled", &SkyboxRotator::rotateEnabled);
    t.Field("initRotation", &SkyboxRotator::initRotation);
    t.Method("ToggleSkyboxRotation", &SkyboxRotator::ToggleSkyboxRotation);
}

RF_COMPONENT(FogSetter) {
    t.Field("fog", &FogSetter::fog);
    t.Field("fogMode", &FogSetter::fogMode);
    t.Field("fogColor", &FogSetter::fogColor);
    t.Field("fogStartDistance", &FogSetter::fogStartDistance);
    t.Field("fogEndDistance", &FogSetter::fogEndDistance);
    t.Field("fogDensity", &FogSetter::fogDensity);
    t.Method("UpdateFog", &FogSetter::UpdateFog);
}

void SkyboxSetter::Start() {
    rf::RenderSettings::SetSkybox(skybox);
}

// Switching off leaves the sky at the angle reached, because the running value is kept and not
// reset.
void SkyboxRotator::ToggleSkyboxRotation() {
    rotateEnabled = !rotateEnabled;
    SetSkyboxRotation(initRotation);
}

void SkyboxRotator::SetSkyboxRotation(float rotation) {
    if (std::shared_ptr<rf::Material> sky = rf::RenderSettings::Skybox())
        sky->SetFloat(kSkyRotationProperty, rotation);
}

void SkyboxRotator::Start() {
    SetSkyboxRotation(initRotation);
}

void SkyboxRotator::Update() {
    if (!rotateEnabled) return;
    // Scaling by frame time keeps the speed independent of the frame rate: 10 per second over a
    // 0.02 s frame adds 0.2.
    initRotation += rf::Time::Delta() * RotationPerSecond;
    SetSkyboxRotation(initRotation);
}

void FogSetter::UpdateFog() {
    rf::RenderSettings::SetFog(fog);
    // With fog off, the mode, colour, distances and density in the render settings keep their
    // earlier values.
    if (!fog) return;
    const int mode = static_cast<int>(fogMode);
    // The enum can hold a number outside its names: 0 logs the warning and selects linear fog,
    // while fogMode itself stays 0.
    if (mode < 1 || mode > 3) {
        rf::Log::Warning("[FogSetter] '{0}': unknown fog mode {1}, linear used", Name(), mode);
        rf::RenderSettings::SetFogMode(rf::FogMode::Linear);
    } else {
        rf::RenderSettings::SetFogMode(fogMode);
    }
    rf::RenderSettings::SetFogColor(fogColor);
    rf::RenderSettings::SetFogEndDistance(fogEndDistance);
    rf::RenderSettings::SetFogStartDistance(fogStartDistance);
    rf::RenderSettings::SetFogDensity(fogDensity);
}

void FogSetter::Start() {
    UpdateFog();
}

}  // namespace ringfall
