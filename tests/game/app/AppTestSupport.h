#pragma once
// Helpers for the shell's tests: a temporary asset folder written by the test, and a delegate that
// records its hooks.

#include <string>
#include <utility>
#include <vector>

#include "game/app/NoxaGameDelegate.h"
#include "support/TestEngine.h"

namespace ringfall::test {

/// A temporary asset folder: files written by the test, the build list from the scenes given.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    /// Writes a file at a path relative to the folder.
    AssetFolder& Write(const std::string& relativePath, const std::string& text);
    /// Writes scenes/<name>.scene.json for each scene and the build list in this order.
    AssetFolder& Scenes(const std::vector<std::pair<std::string, std::string>>& scenes);
    /// Writes resources/GameEntry.template.json with one root object of this JSON text.
    AssetFolder& GameEntry(const std::string& rootObject);
    /// The folder.
    const std::string& Path() const { return path_; }
    /// The test engine configuration reading assets from here.
    rf::EngineConfig Config() const;

private:
    std::string path_;
};

/// Hooks of the recording delegate in the order they ran, for the running engine.
std::vector<std::string>& DelegateHooks();

/// A delegate that notes each hook it receives.
class RecordingDelegate : public NoxaGameDelegate {
protected:
    void OnMainGameSceneLoaded() override { DelegateHooks().push_back("MainGameSceneLoaded"); }
    void OnAppAwake() override { DelegateHooks().push_back("AppAwake"); }
    void OnFirstLaunch() override { DelegateHooks().push_back("FirstLaunch"); }
    void OnAppStart() override { DelegateHooks().push_back("AppStart"); }
};

/// An entry scene: one AppEntry object.
inline const char* kEntryScene = R"({ "objects": [ { "name": "Entry",
    "components": [ { "type": "AppEntry" } ] } ] })";
/// A main game scene with one marker object.
inline const char* kMainScene = R"({ "objects": [ { "name": "MainMarker" } ] })";

}  // namespace ringfall::test
