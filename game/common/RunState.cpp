/*
 * Chooses the slot map behind RunState::Of: the running engine's own, or a shared static one when
 * no RunState system is found.
 */
#include "game/common/RunState.h"

namespace ringfall {

RF_ENGINE_SYSTEM(RunState);

std::map<std::type_index, std::shared_ptr<void>>& RunState::Slots() {
    if (rf::Engine* engine = rf::Engine::TryGet())
        if (auto* self = engine->GetSystem<RunState>()) return self->slots_;
    static std::map<std::type_index, std::shared_ptr<void>> fallback;
    return fallback;
}

}  // namespace ringfall
