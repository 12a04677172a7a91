/*
 * Builds a temporary asset folder for an engine to start on, and keeps the log of delegate hooks.
 * Scenes and GameEntry both go through Write, which returns the folder so that calls chain, and
 * Config points an engine at the result. The folder goes with its object, so it has to outlive
 * that engine.
 */
#include "AppTestSupport.h"

#include <filesystem>
#include <fstream>

#include "game/common/RunState.h"

namespace ringfall::test {

namespace {
struct HookLog {
    std::vector<std::string> hooks;
};
}  // namespace

RF_COMPONENT(RecordingDelegate) {
    t.Base<NoxaGameDelegate>();
}

std::vector<std::string>& DelegateHooks() {
    return RunState::Of<HookLog>().hooks;
}

AssetFolder::AssetFolder() : path_(rf::test::MakeTempDir("ringfall-assets-")) {}

AssetFolder::~AssetFolder() {
    rf::test::RemoveTree(path_);
}

AssetFolder& AssetFolder::Write(const std::string& relativePath, const std::string& text) {
    std::filesystem::path file = std::filesystem::path(path_) / relativePath;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before Write
    // returns.
    std::ofstream(file, std::ios::binary) << text;
    return *this;
}

// An empty list still writes scenes.txt, with no lines in it. A second call replaces the list.
AssetFolder& AssetFolder::Scenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string list;
    for (const auto& [name, json] : scenes) {
        Write("scenes/" + name + ".scene.json", json);
        list += "scenes/" + name + ".scene.json\n";
    }
    return Write("scenes.txt", list);
}

AssetFolder& AssetFolder::GameEntry(const std::string& rootObject) {
    return Write("resources/GameEntry.template.json", "{ \"objects\": [ " + rootObject + " ] }");
}

rf::EngineConfig AssetFolder::Config() const {
    rf::EngineConfig c = rf::test::TestEngine::DefaultConfig();
    c.assetDir = path_;
    return c;
}

}  // namespace ringfall::test
