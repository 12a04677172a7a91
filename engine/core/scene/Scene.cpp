/*
 * Holds the list of loaded scenes and carries out loads and unloads for the scene manager. Loads
 * end in BuildScene, which turns JSON into objects through SceneLoader, replaces or extends the
 * list, activates the objects and then tells the engine and the listeners. LoadScene and
 * UnloadScene only queue work with the engine, while asynchronous loads wait in a list that
 * AdvanceAsyncLoads moves on by one step per call. Both share the state returned by S(), including
 * the build list read from scenes.txt. The persistent scene is kept outside the ordinary list, so
 * scene loads do not touch it.
 */
#include "engine/core/scene/Scene.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/SceneLoader.h"

namespace rf {

Template::Template(std::unique_ptr<GameObject> root, std::string path)
    : root_(std::move(root)), path_(std::move(path)) {}
// Defined here rather than in the header because the header only forward-declares GameObject, and
// destroying a unique_ptr needs the complete type. The destructor of Scene is here for the same
// reason.
Template::~Template() = default;

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

namespace {

struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode;
    // 0 means the file has still to be read; 1 means parsed holds the document and the scene waits
    // to be built.
    int stage = 0;
    std::optional<Json> parsed;
};

struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    // Not an element of scenes, so counting, lookup by name and the unload loops over scenes pass
    // it by.
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
    // Points into scenes, or is null when none is active; UnloadSceneNow must move it before the
    // scene it names is destroyed.
    Scene* active = nullptr;
    std::vector<std::string> buildList;
    std::string buildListRoot;
    Event<Scene&, LoadSceneMode> loaded;
    Event<const std::string&> unloaded;
    std::vector<PendingLoad> async;
    int untitledCount = 0;
};

// A function-local static is built on the first call, so it is ready whichever code asks first.
SceneState& S() {
    static SceneState state;
    return state;
}

const std::vector<std::string>& BuildList() {
    SceneState& s = S();
    // The list is cached for one asset root and read again only when the root changes. The root is
    // recorded before the file is read, so a missing scenes.txt leaves an empty list and is not
    // tried again on every call.
    if (s.buildListRoot != Assets::Root()) {
        s.buildList.clear();
        s.buildListRoot = Assets::Root();
        if (auto text = Assets::ReadFile(Assets::Root() + "/scenes.txt")) {
            std::istringstream in(*text);
            std::string line;
            while (std::getline(in, line)) {
                while (!line.empty() &&
                       (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
                    line.pop_back();
                // Trailing blanks are already gone, so a line of blanks is empty here and gives
                // npos. "  scenes/Map1.scene.json \r" is stored as "scenes/Map1.scene.json", and a
                // line whose first visible character is '#' is skipped.
                auto first = line.find_first_not_of(" \t");
                if (first == std::string::npos || line[first] == '#') continue;
                s.buildList.push_back(line.substr(first));
            }
        }
    }
    return s.buildList;
}

// Makes an empty scene with no path and build index -1 when nothing is active, so callers always
// get a scene to put objects in.
Scene& EnsureActive() {
    SceneState& s = S();
    if (!s.active) {
        s.scenes.push_back(std::make_unique<Scene>("Untitled", "", -1));
        s.active = s.scenes.back().get();
    }
    return *s.active;
}

void UnloadSceneNow(Scene& scene) {
    SceneState& s = S();
    Engine& e = Engine::Get();
    // The last root is looked up afresh each time round, as destroying one may change the list.
    // The loop ends only because DestroyNow takes the root out of it.
    while (!scene.MutableRoots().empty()) {
        GameObject& root = *scene.MutableRoots().back();
        e.DestroyNow(root);
    }
    scene.MarkUnloaded();
    std::string name = scene.Name();
    auto it =
        std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == &scene; });
    // Keeps the Scene alive until this function returns: it has left the list by the time the
    // listeners run, but references to it still hold during the call.
    std::unique_ptr<Scene> owned;
    if (it != s.scenes.end()) {
        owned = std::move(*it);
        s.scenes.erase(it);
    }
    // The oldest remaining scene takes over as the active one.
    if (s.active == &scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
    s.unloaded.Invoke(name);
}

// Accepts a scene name or a listed path and hands back the listed path in pathOut. Every failure
// is thrown as a SceneError, which the queued and asynchronous loads turn into an engine failure.
Json ParseSceneFile(const std::string& name, std::string& pathOut) {
    int index = SceneManager::BuildIndexOf(name);
    if (index < 0)
        throw SceneError("Scene '" + name + "' is not in the build list (assets/scenes.txt)");
    pathOut = SceneManager::ScenePathByBuildIndex(index);
    if (Result<ResolvedPath> resolved = Assets::Resolve(pathOut); !resolved)
        throw SceneError(resolved.Error());
    std::string file = Assets::Root() + "/" + pathOut;
    auto text = Assets::ReadFile(file);
    if (!text) throw SceneError(file + ": cannot be read");
    auto parsed = json::TryParse(*text);
    if (!parsed) throw SceneError(file + ": " + parsed.Error());
    return *std::move(parsed);
}

Scene& BuildScene(const std::string& name, const std::string& path, const Json& doc,
                  LoadSceneMode mode) {
    SceneState& s = S();
    // Used to name the source in error messages; a scene made from text has no path and goes by
    // its name.
    std::string file = path.empty() ? name : Assets::Root() + "/" + path;
    LoadContext ctx(file);
    Json settings;
    // Built before anything is unloaded, so a document that throws here leaves the loaded scenes
    // as they were.
    std::vector<std::unique_ptr<GameObject>> roots =
        SceneLoader::BuildSceneFile(doc, ctx, settings);

    if (mode == LoadSceneMode::Single) {
        Engine::Get().FlushDestroys(false);
        while (!s.scenes.empty()) UnloadSceneNow(*s.scenes.back());
    }
    int index = path.empty() ? -1 : SceneManager::BuildIndexOf(path);
    s.scenes.push_back(std::make_unique<Scene>(name, path, index));
    Scene& scene = *s.scenes.back();
    scene.SetSettings(std::move(settings));
    // An additive load leaves the active scene alone unless there is none.
    if (mode == LoadSceneMode::Single || !s.active) s.active = &scene;
    std::vector<GameObject*> attached;
    // All roots are attached before the first is activated, so whatever runs on activation finds
    // the whole scene in place.
    for (auto& r : roots) attached.push_back(&SceneLoader::Attach(std::move(r), scene, nullptr));
    for (auto* r : attached) SceneLoader::Activate(*r);
    Engine::Get().NotifySceneLoaded(scene);
    s.loaded.Invoke(scene, mode);
    return scene;
}

}  // namespace

int SceneManager::SceneCountInBuildSettings() {
    return int(BuildList().size());
}

std::string SceneManager::ScenePathByBuildIndex(int index) {
    const auto& list = BuildList();
    if (index < 0 || index >= int(list.size())) return "";
    return list[index];
}

std::string SceneManager::SceneNameOfPath(std::string_view path) {
    std::string name = std::filesystem::path(std::string(path)).filename().string();
    // The longer ending is tried first: "scenes/Map1.scene.json" gives "Map1", where ".json" alone
    // would leave "Map1.scene". The size test keeps a file named just ".json" from ending up with
    // an empty name.
    for (const char* ext : {".scene.json", ".json"}) {
        std::string e(ext);
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
            name.resize(name.size() - e.size());
            break;
        }
    }
    return name;
}

// The first match wins, so of two entries with the same file name only the earlier can be found by
// name; the later needs its full path.
int SceneManager::BuildIndexOf(std::string_view nameOrPath) {
    const auto& list = BuildList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == nameOrPath || SceneNameOfPath(list[i]) == nameOrPath) return int(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (BuildIndexOf(name) < 0) {
        Log::Error("Scene '{0}' is not in the build list", name);
        return false;
    }
    // The work runs after this call has returned, when the caller's string_view may no longer be
    // valid, so the closure owns a copy.
    std::string n(name);
    Engine::Get().QueueSceneWork([n, mode] {
        try {
            LoadSceneNow(n, mode);
        } catch (const std::exception& e) {
            Engine::Get().Fail(Log::Format(SceneManager::kLoadFailed, n, e.what()));
        }
    });
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    if (BuildIndexOf(name) < 0) {
        Log::Error("Scene '{0}' is not in the build list", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    PendingLoad p;
    p.op = op;
    p.name = std::string(name);
    p.mode = mode;
    S().async.push_back(std::move(p));
    return op;
}

// Advances the asynchronous loads by one step; called by the engine at the scene-load point.
void AdvanceAsyncLoads() {
    SceneState& s = S();
    // The list is taken out before it is walked, because building scenes and running callbacks can
    // start new loads that push into s.async. Those are put behind the unfinished ones at the end
    // and get their first step on the next call.
    std::vector<PendingLoad> work = std::move(s.async);
    s.async.clear();
    std::vector<PendingLoad> keep;
    for (auto& p : work) {
        AsyncOperation& op = *p.op;
        bool finished = false;
        try {
            // Reading and building happen in separate calls, so a load takes at least two.
            // Progress goes from 0 to 0.9 after the first and to 1 once the scene is built; while
            // allowSceneActivation is false the second step is put off.
            if (p.stage == 0) {
                std::string path;
                p.parsed = ParseSceneFile(p.name, path);
                p.stage = 1;
                SceneManagerAccess::SetProgress(op, 0.9f);
            } else if (op.allowSceneActivation) {
                std::string path =
                    SceneManager::ScenePathByBuildIndex(SceneManager::BuildIndexOf(p.name));
                Scene& scene =
                    BuildScene(SceneManager::SceneNameOfPath(path), path, *p.parsed, p.mode);
                SceneManagerAccess::Complete(op, &scene, false);
                finished = true;
            }
        } catch (const std::exception& e) {
            Engine::Get().Fail(Log::Format(SceneManager::kLoadFailed, p.name, e.what()));
            // A failed load also counts as done with progress 1 and runs its completed event, so
            // listeners must ask Failed() before using LoadedScene().
            SceneManagerAccess::Complete(op, nullptr, true);
            finished = true;
        }
        if (finished)
            op.completed.Invoke(op);
        else
            keep.push_back(std::move(p));
    }
    for (auto& p : s.async) keep.push_back(std::move(p));
    s.async = std::move(keep);
}

void SceneManagerAccess::SetProgress(AsyncOperation& op, float p) {
    op.progress_ = p;
}
void SceneManagerAccess::Complete(AsyncOperation& op, Scene* scene, bool failed) {
    op.progress_ = 1.f;
    op.done_ = true;
    op.failed_ = failed;
    op.scene_ = scene;
}

bool SceneManager::UnloadScene(std::string_view name) {
    if (!GetSceneByName(name)) return false;
    std::string n(name);
    Engine::Get().QueueSceneWork([n] {
        // Looked up again when the work runs, since the scene may have gone in the meantime; then
        // nothing happens.
        if (Scene* s = GetSceneByName(n)) UnloadSceneNow(*s);
    });
    return true;
}

Scene& SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    std::string path;
    Json doc = ParseSceneFile(std::string(name), path);
    return BuildScene(SceneNameOfPath(path), path, doc, mode);
}

Scene& SceneManager::LoadSceneFromText(std::string_view name, std::string_view jsonText,
                                       LoadSceneMode mode) {
    auto parsed = json::TryParse(jsonText);
    if (!parsed) throw SceneError(std::string(name) + ": " + parsed.Error());
    // The empty path gives the scene build index -1.
    return BuildScene(std::string(name), "", *parsed, mode);
}

Scene& SceneManager::ActiveScene() {
    return EnsureActive();
}

void SceneManager::SetActiveScene(Scene& scene) {
    // The persistent scene is refused without a message, so new objects do not land there by
    // default.
    if (&scene != S().persistent.get()) S().active = &scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : S().scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::Scenes() {
    std::vector<Scene*> out;
    for (auto& s : S().scenes) out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out = Scenes();
    out.push_back(S().persistent.get());
    return out;
}

int SceneManager::SceneCount() {
    return int(S().scenes.size());
}

Scene& SceneManager::PersistentScene() {
    return *S().persistent;
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() {
    return S().loaded;
}
Event<const std::string&>& SceneManager::SceneUnloaded() {
    return S().unloaded;
}

void UnloadAllScenes() {
    SceneState& s = S();
    while (!s.scenes.empty()) UnloadSceneNow(*s.scenes.back());
    Engine& e = Engine::Get();
    // Only the objects are destroyed; the persistent Scene itself stays and can be used again.
    while (!s.persistent->MutableRoots().empty())
        e.DestroyNow(*s.persistent->MutableRoots().back());
    s.async.clear();
    s.active = nullptr;
}

// Called by the engine when it shuts down: every scene goes, the persistent one last.
void ShutdownAllScenes() {
    UnloadAllScenes();
    SceneState& s = S();
    // Cleared after the unloading, so listeners still hear of the scenes that went above.
    s.loaded.Clear();
    s.unloaded.Clear();
}

}  // namespace rf
