/*
 * Stamps each drawing with the game time; Update compares that stamp with the one it saw last.
 */
#include "game/level/ObjectRendering.h"

#include "engine/core/Core.h"

namespace ringfall {

void ObjectRendering::Awake() {
    isRendering_ = false;
}

void ObjectRendering::OnWillRenderObject() {
    renderTime_ = rf::Time::Now();
}

void ObjectRendering::Update() {
    isRendering_ = renderTime_ != lastSeenRenderTime_;
    lastSeenRenderTime_ = renderTime_;
}

RF_COMPONENT(ObjectRendering) {}

}  // namespace ringfall
