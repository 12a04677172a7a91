#pragma once
// Helpers of the level tests: asset folders written on the fly, engines over them, objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/level/MapManager.h"
#include "support/TestEngine.h"

namespace ringfall::leveltest {

/// A temporary asset folder with the given files (path relative to it -> text); removed at the
/// end of the test.
class AssetFolder {
public:
    explicit AssetFolder(const std::map<std::string, std::string>& files)
        : root_(rf::test::MakeTempDir("ringfall-level-assets-")) {
        for (const auto& [path, text] : files) Write(path, text);
    }
    ~AssetFolder() { rf::test::RemoveTree(root_); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(root_) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};

/// The test engine's defaults over an asset folder, with a data folder to keep across engines
/// ("" for a fresh one).
inline rf::EngineConfig Config(const std::string& assetRoot, const std::string& dataDir = "") {
    rf::EngineConfig c = rf::test::TestEngine::DefaultConfig();
    c.assetDir = assetRoot;
    c.dataDir = dataDir;
    return c;
}

/// The process-wide state of the map manager starts and ends every test fresh, as in a new
/// process.
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override { MapManager::ResetProcessState(); }
    void TearDown() override { MapManager::ResetProcessState(); }
};

/// A new object at a world position in the active scene.
inline rf::GameObject& MakeObject(const std::string& name, glm::vec3 position = glm::vec3(0.f)) {
    rf::GameObject& o = rf::GameObject::Create(name);
    o.GetTransform().SetPosition(position);
    return o;
}

/// An inactive object to copy as a unit template.
inline rf::GameObject& MakeTemplate(const std::string& name) {
    rf::GameObject& o = rf::GameObject::Create(name);
    o.SetActive(false);
    return o;
}

/// Element-wise closeness of two vectors.
inline ::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace ringfall::leveltest
