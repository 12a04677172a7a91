/*
 * Holds a finished scene load back until a chosen delay has passed, and offers two simpler
 * components that load at once. The overlay component is disabled while idle: Awake finds the
 * indicator and switches the component off, StartLoadScene stores the operation and switches it
 * on, and Update polls the operation each frame until it lets the scene in.
 */
#include "game/app/AnimationSceneLoader.h"

#include "engine/ui/Button.h"

RF_ENUM_NAMES(rf::LoadSceneMode, {"Single", 0}, {"Additive", 1});

namespace ringfall {

void AnimationSceneLoader::Awake() {
    rf::Transform* child = GetTransform().Find(kIndicatorName);
    rf::UiImage* image = child ? child->GetGameObject().GetComponent<rf::UiImage>() : nullptr;
    if (!image) {
        rf::Log::Error(
            "[AnimationSceneLoader] '{0}' has no child '{1}' with an image; the loader cannot be "
            "used",
            Name(), kIndicatorName);
    } else {
        indicator = rf::Ref<rf::UiImage>(image);
        image->GetGameObject().SetActive(false);
    }
    // Runs with or without an indicator; Update has nothing to do until StartLoadScene enables the
    // component.
    SetEnabled(false);
}

void AnimationSceneLoader::StartLoadScene(std::string scene) {
    if (!indicator) {
        rf::Log::Error("[AnimationSceneLoader] '{0}' has no '{1}': '{2}' is not loaded", Name(),
                       kIndicatorName, scene);
        return;
    }
    if (loadOperation) {
        // The earlier load would never be allowed to activate; keep it and refuse the new one.
        rf::Log::Warning("[AnimationSceneLoader] Still loading '{0}': '{1}' is refused", sceneName,
                         scene);
        return;
    }
    // Members change only after this call has returned an operation, so a refused request leaves
    // the previous state whole.
    auto load = rf::SceneManager::LoadSceneAsync(scene, rf::LoadSceneMode::Single);
    if (!load) {
        rf::Log::Error("[AnimationSceneLoader] Scene '{0}' cannot be loaded", scene);
        return;
    }
    sceneName = scene;
    loadOperation = std::move(load);
    // Keeps the loaded scene waiting, so that Update decides when it comes in.
    loadOperation->allowSceneActivation = false;
    indicator->GetGameObject().SetActive(true);
    readyTime = 0.f;
    SetEnabled(true);
}

void AnimationSceneLoader::Update() {
    if (!loadOperation) {
        SetEnabled(false);
        if (rf::UiImage* i = indicator.Get()) i->GetGameObject().SetActive(false);
        return;
    }
    if (rf::UiImage* i = indicator.Get())
        i->GetTransform().Rotate(glm::vec3(0.f, 0.f, kIndicatorStep));
    const float progress = loadOperation->Progress();
    // With activation held, 0.9 counts as ready: below it the load is reported, from it on the
    // delay is counted.
    if (progress < 0.9f) {
        onSceneLoading.Invoke(*this, sceneName, progress);
        return;
    }
    // The frame that first sees the load ready already counts. With a delay of 0.5 and frames of
    // 0.2 seconds the sum goes 0.2, 0.4, 0.6 and the third frame opens the scene; with a delay of
    // 0 the first one does.
    readyTime += rf::Time::Delta();
    if (readyTime < openSceneAfterDone) return;
    loadOperation->allowSceneActivation = true;
    loadOperation.reset();
    onSceneLoaded.Invoke(*this, sceneName);
    SetEnabled(false);
}

void ClickOnLoadScene::LoadScene() {
    rf::SceneManager::LoadScene(scene, mode);
}

void ReloadSceneButton::Awake() {
    auto* button = GetComponent<rf::Button>();
    if (!button) {
        rf::Log::Error("[ReloadSceneButton] '{0}' has no button; nothing will reload", Name());
        return;
    }
    // The listener holds a Ref, so a click that comes after this component is destroyed does
    // nothing.
    button->onClick.AddListener([self = rf::Ref<ReloadSceneButton>(this)] {
        if (ReloadSceneButton* b = self.Get()) b->ReloadScene();
    });
}

void ReloadSceneButton::ReloadScene() {
    // The scene is looked up at the click, not in Awake; an object that is in no scene reloads
    // nothing.
    if (rf::Scene* scene = GetGameObject().GetScene())
        rf::SceneManager::LoadScene(scene->Name(), rf::LoadSceneMode::Single);
}

RF_COMPONENT(AnimationSceneLoader) {
    t.Field("openSceneAfterDone", &AnimationSceneLoader::openSceneAfterDone);
    t.Method("StartLoadScene", &AnimationSceneLoader::StartLoadScene);
}
RF_COMPONENT(ClickOnLoadScene) {
    t.Field("scene", &ClickOnLoadScene::scene);
    t.Field("mode", &ClickOnLoadScene::mode);
    t.Method("LoadScene", &ClickOnLoadScene::LoadScene);
}
RF_COMPONENT(ReloadSceneButton) {}

}  // namespace ringfall
