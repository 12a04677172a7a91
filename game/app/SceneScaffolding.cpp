/*
 * Holds small scene helpers that act on creation, apart from a path viewer that refreshes each
 * frame. Some remove or switch off their own object, one switches listed objects on, and one keeps
 * a single copy of an object through a slot in RunState. The two editor tools remove only their
 * component outside the editor, so the object they sit on stays.
 */
#include "game/app/SceneScaffolding.h"

#include "game/common/RunState.h"
#include "game/common/TransformPath.h"

RF_ENUM_NAMES(ringfall::ScreenshotFormat, {"PNG", 0}, {"JPG", 1});

namespace ringfall {

namespace {
struct HubState {
    rf::Ref<SingletonHub> instance;
};
}  // namespace

void DestroyOnAwake::Awake() {
    rf::Destroy(&GetGameObject());
}

void TestSceneWithoutEntry::Awake() {
    rf::Destroy(&GetGameObject());
}

void ActivateForEditor::Awake() {
    if (destroyGameObject)
        rf::Destroy(&GetGameObject());
    else
        GetGameObject().SetActive(false);
}

void AutoActiveOnAwake::Awake() {
    for (std::size_t i = 0; i < gameObjects.size(); ++i) {
        rf::GameObject* o = gameObjects[i].Get();
        if (!o) {
            // The index counts from 0: with three entries and the second empty, this names entry 1
            // while entries 0 and 2 are still activated.
            rf::Log::Warning("[AutoActiveOnAwake] '{0}': entry {1} holds no object; skipped",
                             Name(), i);
            continue;
        }
        o->SetActive(true);
    }
}

SingletonHub* SingletonHub::Instance() {
    return RunState::Of<HubState>().instance.Get();
}

void SingletonHub::Awake() {
    auto& state = RunState::Of<HubState>();
    if (state.instance && state.instance.Get() != this) {
        rf::Destroy(&GetGameObject());
        return;
    }
    state.instance = rf::Ref<SingletonHub>(this);
}

void SingletonHub::OnDestroy() {
    auto& state = RunState::Of<HubState>();
    // A rejected copy is destroyed too, and must not empty the slot that the first one holds.
    if (state.instance.Get() == this) state.instance.Reset();
}

void EditorResetPlayerPrefs::Awake() {
    if (!rf::Application::IsEditor()) rf::Destroy(this);
}

void EditorScreenshot::Awake() {
    if (!rf::Application::IsEditor()) rf::Destroy(this);
}

void FullPathViewerForEditor::Update() {
    // Written afresh every frame, so renaming or moving the object in the tree shows up and a
    // value typed into the field is replaced.
    fullPath = TransformPath::GetPath(GetTransform());
}

RF_COMPONENT(DestroyOnAwake) {}
RF_COMPONENT(TestSceneWithoutEntry) {}
RF_COMPONENT(ActivateForEditor) {
    t.Field("destroyGameObject", &ActivateForEditor::destroyGameObject);
}
RF_COMPONENT(AutoActiveOnAwake) {
    t.Field("gameObjects", &AutoActiveOnAwake::gameObjects);
}
RF_COMPONENT(SingletonHub) {}
RF_COMPONENT(EditorResetPlayerPrefs) {
    t.Field("controlKeyAndKey", &EditorResetPlayerPrefs::controlKeyAndKey);
}
RF_COMPONENT(EditorScreenshot) {
    t.Field("savePathEditorOSX", &EditorScreenshot::savePathEditorOSX);
    t.Field("savePathEditorWin", &EditorScreenshot::savePathEditorWin);
    t.Field("savePathEditorOther", &EditorScreenshot::savePathEditorOther);
    t.Field("keyCode", &EditorScreenshot::keyCode);
    t.Field("saveAs", &EditorScreenshot::saveAs);
}
RF_COMPONENT(FullPathViewerForEditor) {
    t.Field("fullPath", &FullPathViewerForEditor::fullPath);
}

}  // namespace ringfall
