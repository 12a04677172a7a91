// Writes the object tree of every scene of the build list and every template under the asset
// folder as text (engine/core/scene/SceneDump.h), and compares it with the reference kept in
// tests/data/scene_trees: a change of an asset that changes what the game loads shows up here.
//
//   scene_trees [--assets DIR] [--reference DIR]          compare; status 1 on a difference
//   scene_trees --write [--assets DIR] [--reference DIR]  write the reference anew
//
// Objects are built as a load builds them, without running their hooks.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/scene/SceneDump.h"
#include "engine/core/scene/SceneLoader.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

// Builds one scene from its file and returns it as text. Problems are thrown as SceneError with
// the file's path, which main prints before ending with status 1.
std::string SceneTree(const std::string& path) {
    const std::string file = rf::Assets::Root() + "/" + path;
    auto text = rf::Assets::ReadFile(file);
    if (!text) throw rf::SceneError(file + ": cannot be read");
    auto doc = rf::json::TryParse(*text);
    if (!doc || !doc->is_object()) throw rf::SceneError(file + ": " + doc.Error());
    rf::LoadContext ctx(file);
    rf::Json settings;
    const auto roots = rf::SceneLoader::BuildSceneFile(*doc, ctx, settings);
    // The dump takes plain pointers; roots owns the objects and must live until the dump is done.
    std::vector<const rf::GameObject*> list;
    for (auto& r : roots) list.push_back(r.get());
    // The settings go in as the first line, so a change to them shows even when the objects are
    // equal.
    return "settings " + settings.dump() + "\n" + rf::DumpTrees(list);
}

std::string TemplateTree(const std::string& path) {
    auto asset = rf::Assets::Load<rf::Template>(path);
    if (!asset) throw rf::SceneError(path + ": the template does not load");
    return rf::DumpTrees({&asset->Root()});
}

// Every tree by the name of its reference file ("scenes/MainGame.txt").
std::map<std::string, std::string> Trees() {
    std::map<std::string, std::string> trees;
    std::string index;
    for (int i = 0; i < rf::SceneManager::SceneCountInBuildSettings(); ++i) {
        const std::string path = rf::SceneManager::ScenePathByBuildIndex(i);
        const std::string name = rf::SceneManager::SceneNameOfPath(path);
        // An entry that joins several scenes is data of the build list, not a file.
        if (name.find_first_of(";,") != std::string::npos) {
            index += "entry " + path + "\n";
            continue;
        }
        index += "scene " + path + "\n";
        // The key is built from the scene's name, not its path, so two entries with the same name
        // would share one reference file.
        trees["scenes/" + name + ".txt"] = SceneTree(path);
    }
    const std::string suffix = ".template.json";
    // A set, because directory iteration has no fixed order and the index must come out the same
    // on each run.
    std::set<std::string> templates;
    for (auto& entry : fs::recursive_directory_iterator(rf::Assets::Root())) {
        const std::string rel = fs::relative(entry.path(), rf::Assets::Root()).generic_string();
        // For example, ui/Panel.template.json is kept as ui/Panel, the form Assets::Load is given,
        // and its tree goes to ui/Panel.txt.
        if (rel.size() > suffix.size() && rel.ends_with(suffix))
            templates.insert(rel.substr(0, rel.size() - suffix.size()));
    }
    for (const std::string& path : templates) {
        index += "template " + path + "\n";
        trees[path + ".txt"] = TemplateTree(path);
    }
    // The map sorts by name and so loses the order of the build list; the index keeps it, and a
    // reordered list shows as a difference too. The index counts as a tree in the totals main
    // prints.
    trees["index.txt"] = index;
    return trees;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts differ, both sides.
std::string FirstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        // Both sides are read before either is tested, so they stay in step. Line ends are
        // stripped, so a newline missing at the very end is no difference.
        const bool ha = bool(std::getline(a, la)), hb = bool(std::getline(b, lb));
        if (!ha && !hb) return "";
        if (!ha) la = "(end)";
        if (!hb) lb = "(end)";
        if (la != lb || !ha || !hb)
            return "line " + std::to_string(line) + ":\n  reference: " + la +
                   "\n  loaded:    " + lb;
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool write = false;
    std::string assets = RINGFALL_ASSET_DIR;
    std::string reference = RINGFALL_TEST_DATA_DIR "/scene_trees";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--write") {
            write = true;
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--reference" && i + 1 < argc) {
            reference = argv[++i];
        } else {
            std::fprintf(stderr, "usage: scene_trees [--write] [--assets DIR] [--reference DIR]\n");
            return 2;
        }
    }
    rf::EngineConfig config = rf::test::TestEngine::DefaultConfig();
    // Trees reads Assets::Root(), so the asset folder has to be set before the engine is built.
    config.assetDir = assets;
    rf::test::TestEngine engine(config);
    std::map<std::string, std::string> trees;
    try {
        // All trees are built before the reference is touched: an asset that fails to load leaves
        // it as it was, even with --write.
        trees = Trees();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scene_trees: %s\n", e.what());
        return 1;
    }
    // Files of the reference not yet met by a loaded tree; the loop below strikes them off, and
    // what is left has no tree any more. The folder may be missing, as on a first --write, and
    // iterating it then would throw.
    std::set<std::string> kept;
    if (fs::exists(reference))
        for (auto& entry : fs::recursive_directory_iterator(reference))
            if (entry.is_regular_file())
                kept.insert(fs::relative(entry.path(), reference).generic_string());
    int differences = 0;
    for (auto& [name, text] : trees) {
        const fs::path file = fs::path(reference) / name;
        if (write) {
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << text;
        } else if (!kept.count(name)) {
            std::printf("%s: not in the reference\n", name.c_str());
            ++differences;
        } else if (std::string diff = FirstDifference(Read(file), text); !diff.empty()) {
            std::printf("%s differs at %s\n", name.c_str(), diff.c_str());
            ++differences;
        }
        kept.erase(name);
    }
    for (const std::string& name : kept) {
        if (write) {
            // Writing deletes each file that no tree claims, so --reference must name a folder
            // that holds nothing else.
            fs::remove(fs::path(reference) / name);
        } else {
            std::printf("%s: in the reference, no longer loaded\n", name.c_str());
            ++differences;
        }
    }
    if (write) {
        std::printf("wrote %zu trees to %s\n", trees.size(), reference.c_str());
        return 0;
    }
    // Changed, new and vanished trees are all in this count.
    if (differences) {
        std::printf(
            "%d trees differ from the reference. When the change is meant, write it anew:\n"
            "  build/test/tests/scene_trees --write\n",
            differences);
        return 1;
    }
    std::printf("%zu trees equal the reference\n", trees.size());
    return 0;
}
