#pragma once
// A headless engine for tests: fixed frame time, seeded random source, temporary data folder,
// and a log capture.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"

namespace rf::test {

/// Owns a headless engine for one test.
class TestEngine {
public:
    /// Makes the engine; fields of the configuration given override the test defaults
    /// (headless, 1/60 s frames, seed 1234, a fresh temporary data folder).
    explicit TestEngine(EngineConfig config = DefaultConfig());
    ~TestEngine();

    /// The test defaults.
    static EngineConfig DefaultConfig();

    Engine& engine() { return *engine_; }
    LogCapture& log() { return *log_; }
    const std::string& DataDir() const { return dataDir_; }

    /// Runs n frames.
    void Step(int frames = 1);
    /// Runs frames until pred holds; false when maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 10000);
    /// Runs frames for a number of seconds of frame time.
    void RunFor(double seconds);
    /// Loads a scene from JSON text (additive by default).
    Scene& LoadScene(const std::string& jsonText, const std::string& name = "TestScene",
                     LoadSceneMode mode = LoadSceneMode::Additive);

private:
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
};

/// Makes a fresh temporary folder; the caller removes it.
std::string MakeTempDir(const std::string& prefix = "ringfall-test-");
/// Removes a folder and everything in it.
void RemoveTree(const std::string& path);

}  // namespace rf::test
