#include "FuzzEngine.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace rf::fuzz {

Engine& SharedEngine() {
    static std::unique_ptr<Engine> engine = [] {
        std::string folder =
            (std::filesystem::temp_directory_path() / "ringfall-fuzz-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        Log::SetStderrEnabled(false);
        EngineConfig config;
        config.headless = true;
        config.fixedFrameTime = 1.0 / 60.0;
        config.seed = 1;
        config.dataDir = folder;
        config.width = 64;
        config.height = 64;
        return std::make_unique<Engine>(std::move(config));
    }();
    return *engine;
}

}  // namespace rf::fuzz
