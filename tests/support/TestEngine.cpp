/*
 * Builds an engine for one test, with a log capture and a throwaway data folder if none is given,
 * and steps it frame by frame. The destructor also resets the wall clock and time scale, which are
 * global and would otherwise carry over into the next test.
 */
#include "support/TestEngine.h"

#include <cstdlib>
#include <filesystem>

namespace rf::test {

std::string MakeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    char* made = mkdtemp(tmpl.data());
    if (!made) throw std::runtime_error("cannot make a temporary folder");
    return made;
}

void RemoveTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

EngineConfig TestEngine::DefaultConfig() {
    EngineConfig c;
    c.headless = true;
    c.fixedFrameTime = 1.0 / 60.0;
    c.seed = 1234;
    return c;
}

TestEngine::TestEngine(EngineConfig config) {
    if (config.dataDir.empty()) {
        dataDir_ = MakeTempDir();
        ownsDataDir_ = true;
        config.dataDir = dataDir_;
    } else {
        dataDir_ = config.dataDir;
    }
    // The cache stays inside the test's folder, never in the user's own cache.
    if (config.cacheDir.empty()) config.cacheDir = dataDir_ + "/cache";
    Log::SetStderrLevel(LogLevel::Warning);
    // Made before the engine and dropped after it, so the capture spans the engine's whole life.
    log_ = std::make_unique<LogCapture>();
    // The destructor does not run when the constructor throws, so the folder is removed here.
    try {
        engine_ = std::make_unique<Engine>(std::move(config));
    } catch (...) {
        if (ownsDataDir_) RemoveTree(dataDir_);  // a refused configuration leaves nothing behind
        throw;
    }
}

TestEngine::~TestEngine() {
    engine_.reset();
    log_.reset();
    WallClock::Set(nullptr);
    Time::SetScale(1.f);
    if (ownsDataDir_) RemoveTree(dataDir_);
}

void TestEngine::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
}

// Tests pred before each frame and once after the last, so maxFrames 0 still tests it once without
// running a frame.
bool TestEngine::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        engine_->Step();
    }
    return pred();
}

void TestEngine::RunFor(double seconds) {
    double dt =
        engine_->Config().fixedFrameTime > 0 ? engine_->Config().fixedFrameTime : 1.0 / 60.0;
    // Rounds to the nearest frame: at 1/60 s, 0.02 s is 1.2 frames and runs 1, while a quotient
    // just under 6 still runs 6.
    int frames = int(seconds / dt + 0.5);
    Step(frames);
}

Scene& TestEngine::LoadScene(const std::string& jsonText, const std::string& name,
                             LoadSceneMode mode) {
    return SceneManager::LoadSceneFromText(name, jsonText, mode);
}

}  // namespace rf::test
