/*
 * Creates the font library on first request, drops it at shutdown and offers a static way to reach
 * it through the running engine.
 */
#include "engine/text/TextSystem.h"

namespace rf {

RF_ENGINE_SYSTEM(TextSystem);

void TextSystem::OnShutdown() {
    fonts_.reset();  // every text is gone by now
}

FontLibrary* TextSystem::Fonts() {
    Engine* engine = Engine::TryGet();
    TextSystem* system = engine ? engine->GetSystem<TextSystem>() : nullptr;
    return system ? &system->Library() : nullptr;
}

FontLibrary& TextSystem::Library() {
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
    return *fonts_;
}

}  // namespace rf
