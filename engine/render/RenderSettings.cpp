/*
 * Turns a scene's "render" JSON object into a settings record and finds the record of the active
 * scene. The parser goes through the object key by key, checks the value's type and writes it
 * straight into the caller's record, stopping at the first key it can't accept. Current() goes
 * through the running RenderSystem, which owns one record per scene, so the static accessors of
 * RenderSettings read and write the same data that drawing uses.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/scene/Assets.h"
#include "engine/core/scene/Scene.h"
#include "engine/render/RenderSystem.h"

namespace rf {

namespace {

// Accepts three or four numbers. Alpha starts at 1, so [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1).
// The colour is built in a local and copied last, so a bad element leaves `out` untouched.
bool ReadColor(const Json& v, glm::vec4& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    glm::vec4 c(1.f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[int(i)] = v[i].get<float>();
    }
    out = c;
    return true;
}

}  // namespace

Result<> ParseRenderSettings(const Json& json, SceneRenderSettings& out) {
    if (!json.is_object()) return Fail("render: expected an object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = *it;
        if (key == "sky") {
            if (v.is_null()) {
                // An explicit null is valid and removes the sky, unlike a path that doesn't load.
                out.skybox.reset();
                continue;
            }
            if (!v.is_string()) return Fail("render.sky: expected a material path");
            out.skybox = Assets::Load<Material>(v.get<std::string>());
            if (!out.skybox) return Fail("render.sky: no material '" + v.get<std::string>() + "'");
        } else if (key == "fog") {
            if (!v.is_boolean()) return Fail("render.fog: expected true or false");
            out.fog.enabled = v.get<bool>();
        } else if (key == "fogMode") {
            if (v.is_string()) {
                const std::string name = v.get<std::string>();
                if (name == "Linear") {
                    out.fog.mode = FogMode::Linear;
                } else if (name == "Exponential") {
                    out.fog.mode = FogMode::Exponential;
                } else if (name == "ExponentialSquared") {
                    out.fog.mode = FogMode::ExponentialSquared;
                } else {
                    return Fail(
                        "render.fogMode: expected Linear, Exponential or ExponentialSquared");
                }
            } else if (v.is_number_integer() && v.get<long long>() >= 1 &&
                       v.get<long long>() <= 3) {
                // The range check keeps the cast within the enumerators: 2 becomes Exponential, 4
                // is refused.
                out.fog.mode = FogMode(v.get<int>());
            } else {
                return Fail("render.fogMode: expected 1, 2, 3 or a mode name");
            }
        } else if (key == "fogColor" || key == "ambientLight") {
            glm::vec4 c;
            if (!ReadColor(v, c)) return Fail("render." + key + ": expected [r, g, b(, a)]");
            (key == "fogColor" ? out.fog.color : out.ambientLight) = c;
        } else if (key == "fogStartDistance" || key == "fogEndDistance" || key == "fogDensity") {
            if (!v.is_number()) return Fail("render." + key + ": expected a number");
            const float f = v.get<float>();
            if (key == "fogStartDistance") out.fog.startDistance = f;
            if (key == "fogEndDistance") out.fog.endDistance = f;
            if (key == "fogDensity") out.fog.density = f;
        } else {
            return Fail("render: unknown key " + key);
        }
    }
    return {};
}

SceneRenderSettings& RenderSettings::Current() {
    // Used while no render system is running, so callers still get a valid reference. What is
    // written here isn't carried over to a scene's own record.
    static SceneRenderSettings detached;
    RenderSystem* system = RenderSystem::Current();
    if (!system) return detached;
    return system->SettingsOf(&SceneManager::ActiveScene());
}

}  // namespace rf
