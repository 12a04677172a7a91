// Scene and template files: read, built, run for a frame and unloaded.
#include "FuzzEngine.h"
#include "engine/scene/Scene.h"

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
    return 0;
}
