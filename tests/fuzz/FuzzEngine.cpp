#include "FuzzEngine.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace rf::fuzz {

EngineConfig Settings() {
    static const EngineConfig config = [] {
        std::string folder =
            (std::filesystem::temp_directory_path() / "ringfall-fuzz-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        Log::SetStderrEnabled(false);
        EngineConfig c;
        c.headless = true;
        c.fixedFrameTime = 1.0 / 60.0;
        c.seed = 1;
        c.dataDir = folder;
        c.cacheDir = folder + "/cache";
        c.width = 64;
        c.height = 64;
        return c;
    }();
    return config;
}

Engine& SharedEngine() {
    static std::unique_ptr<Engine> engine = std::make_unique<Engine>(Settings());
    return *engine;
}

}  // namespace rf::fuzz
