// Scene and template files: read, built, run for a frame and unloaded. Every input starts from
// an empty world and leaves one behind: what it loaded (the entry scene loads the main game,
// which stays) is destroyed before the next input, not carried into it, and nothing of the game
// is left for the engine to destroy at exit, when statics its objects use may be gone already.
#include "FuzzEngine.h"
#include "engine/core/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    rf::Engine& engine = rf::fuzz::SharedEngine();
    rf::fuzz::Guarded([&] {
        rf::SceneManager::LoadSceneFromText("Fuzz", rf::fuzz::AsText(data, size));
        engine.Step();
    });
    rf::fuzz::Guarded([&] {
        rf::SceneManager::UnloadScene("Fuzz");
        engine.Step();
    });
    engine.UnloadEverything();
    return 0;
}
