#pragma once
// Shared set-up of the render tests: engine configurations and the test assets.

#include <string>

#include "support/TestEngine.h"

namespace rf::test {

/// The render tests' asset folder (materials used by the test scenes).
inline std::string RenderAssetDir() {
    return std::string(RINGFALL_TEST_DATA_DIR) + "/render/assets";
}

/// Headless (null device) engine with the render test assets.
inline EngineConfig HeadlessRenderConfig() {
    EngineConfig c = TestEngine::DefaultConfig();
    c.assetDir = RenderAssetDir();
    return c;
}

/// Engine with a real GL context (SDL_VIDEODRIVER=offscreen in the test environment).
inline EngineConfig OffscreenRenderConfig(int width, int height) {
    EngineConfig c = HeadlessRenderConfig();
    c.headless = false;
    c.width = width;
    c.height = height;
    return c;
}

}  // namespace rf::test
