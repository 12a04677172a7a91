#include "game/gameplay/GameplayFx.h"

#include "engine/core/Core.h"

namespace ringfall::GameplayFx {

bool HasEffectManager() {
    return false;
}

rf::GameObject* PlaySceneParticle(const std::string&, const glm::vec3&) {
    return nullptr;
}

rf::UiText* FindUIEffectText(std::string_view) {
    return nullptr;
}

void PlayPunchThenFlyText(rf::UiText&, const std::string&, float, float, int, float, float) {}

void PlayImpact(Impact) {}

}  // namespace ringfall::GameplayFx
