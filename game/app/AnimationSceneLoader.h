#pragma once
// Scene changes on request: a loading overlay with a spinning indicator, a button that loads a
// named scene, and a button that reloads its own scene.

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/UiImage.h"

namespace ringfall {

/// A loading overlay: loads a scene asynchronously with its activation held, spins the image of
/// its child "Indicator", reports progress, and lets the scene in once ready and after
/// `openSceneAfterDone` more seconds of game time.
class AnimationSceneLoader : public rf::Component {
public:
    /// Name of the child that carries the indicator image.
    static constexpr const char* kIndicatorName = "Indicator";
    /// Degrees the indicator turns about its own z axis per frame.
    static constexpr float kIndicatorStep = -10.f;

    /// Seconds of game time between the load becoming ready and the scene's activation.
    float openSceneAfterDone = 0.f;
    /// Raised every frame while the load is under way: loader, scene name, progress (< 0.9).
    rf::Event<AnimationSceneLoader&, const std::string&, float> onSceneLoading;
    /// Raised once, when the scene may activate: loader, scene name.
    rf::Event<AnimationSceneLoader&, const std::string&> onSceneLoaded;

    /// Starts loading a scene in single mode. An unknown scene, a loader without an indicator, or
    /// a load already pending logs why and leaves the loader as it was.
    void StartLoadScene(std::string scene);

    /// The load in progress, or none when idle.
    const std::shared_ptr<rf::AsyncOperation>& LoadOperation() const { return loadOperation; }
    /// The indicator image, or nullptr.
    rf::UiImage* Indicator() const { return indicator.Get(); }
    /// Seconds counted since the load became ready.
    float ReadyTime() const { return readyTime; }

    void Awake() override;
    void Update() override;

private:
    rf::Ref<rf::UiImage> indicator;
    std::shared_ptr<rf::AsyncOperation> loadOperation;
    std::string sceneName;
    float readyTime = 0.f;
};

/// Loads the scene named `scene` in `mode` when a button calls LoadScene.
class ClickOnLoadScene : public rf::Component {
public:
    /// Name of the scene to load.
    std::string scene;
    /// Single replaces every loaded scene; Additive adds to them.
    rf::LoadSceneMode mode = rf::LoadSceneMode::Single;
    /// Loads the scene (at the end of this frame); an unknown name leaves the scenes as they are.
    virtual void LoadScene();
};

/// Makes the button on its own object reload, in single mode, the scene that holds it.
class ReloadSceneButton : public rf::Component {
public:
    void Awake() override;

private:
    void ReloadScene();
};

}  // namespace ringfall
