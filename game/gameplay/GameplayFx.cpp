/*
 * Passes the gameplay's requests on to the effect and audio managers. Lookups through the shared
 * effect manager give false or nullptr when a scene has none, so callers must check the result.
 */
#include "game/gameplay/GameplayFx.h"

#include "engine/core/Core.h"
#include "engine/ui/UiText.h"
#include "game/audiofx/AudioManager.h"
#include "game/audiofx/EffectManager.h"

namespace ringfall::GameplayFx {

bool HasEffectManager() {
    return EffectManager::Shared() != nullptr;
}

rf::GameObject* PlaySceneParticle(const std::string& name, const glm::vec3& position) {
    EffectManager* effects = EffectManager::Shared();
    if (!effects) return nullptr;
    std::optional<EffectManager::EffectInstance> shown = effects->PlaySceneParticle(name, position);
    return shown ? shown->Effect.Get() : nullptr;
}

rf::UiText* FindUIEffectText(std::string_view name) {
    EffectManager* effects = EffectManager::Shared();
    rf::GameObject* prefab = nullptr;
    // The prefab comes back through the out parameter, so both the lookup's result and the pointer
    // are checked before use.
    if (!effects || !effects->FindUIEffectPrefab(std::string(name), prefab) || !prefab)
        return nullptr;
    // This text belongs to the prefab, not to a spawned copy; use it as the template for
    // PlayPunchThenFlyText.
    return prefab->GetComponentInChildren<rf::UiText>(true);
}

void PlayPunchThenFlyText(rf::UiText& textTemplate, const std::string& text, float punchFactor,
                          float punchDuration, int vibrato, float flyOffset, float flyDuration) {
    EffectManager::PlayPunchThenFlyText(&textTemplate, text, punchFactor, punchDuration, vibrato,
                                        flyOffset, flyDuration);
}

void PlayImpact(Impact impact) {
    // Every value but Light maps to Heavy, so a further strength needs its own case here.
    AudioManager::PlayTapticImpact(
        impact == Impact::Light ? rf::HapticImpact::Light : rf::HapticImpact::Heavy, false);
}

}  // namespace ringfall::GameplayFx
