#pragma once
// The entry scene's start-up: the game delegate, the preload pass, the loading progress and the
// hand-over to the main game scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "game/app/NoxaGameDelegate.h"

namespace ringfall {

/// The one component of the entry scene that starts the game: makes the delegate from the
/// "GameEntry" template, preloads the delegate's start-up objects, loads the main game scene with
/// a smoothed progress value and tells the delegate when the main game has started.
class AppEntry : public rf::Component {
public:
    /// Resources path of the template that carries the game delegate.
    static constexpr const char* GAME_ENTRY_RES_PATH = "GameEntry";
    /// Name the delegate's object is given.
    static constexpr const char* kDelegateObjectName = "Game";

    /// True once an AppEntry has been created in this run.
    static bool StartByAppEntryScene();
    /// The smoothed loading progress, 0 to 1.
    static float EntryLoadingProgress();

    /// Where the bar heads: the preload pass fills the first half, the scene load the second.
    static float ProgressTarget(int preloadDone, int preloadTotal, float sceneLoadProgress);
    /// One step of the shown value towards the target, closing min(1, 3 x frameTime) of the gap.
    static float SmoothTowards(float value, float target, float frameTime);

    /// The delegate start-up works with, or nullptr.
    NoxaGameDelegate* GameDelegate() const { return gameDelegate.Get(); }
    /// Entries in the copied preload list, and how many are handled.
    int PreloadTotal() const { return preloadTotal; }
    int PreloadDone() const { return preloadDone; }
    /// Whether the per-frame progress update runs.
    bool ProgressRunning() const { return progressRunning; }
    /// The main game scene load once started.
    const std::shared_ptr<rf::AsyncOperation>& MainSceneLoad() const { return mainSceneLoad; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    using Entry = NoxaGameDelegate::PreInstantiateEntry;
    rf::Routine FirstFrameRoutine();
    rf::Routine PreloadRoutine();
    void PreloadEntries(const std::vector<Entry>& entries);
    void InstantiatePreloaded(const rf::GameObject& prefab);
    rf::Routine DelayedInstantiate(float delay, rf::Ref<rf::GameObject> prefab,
                                   std::shared_ptr<rf::Template> keepAlive, int index);
    void UpdateLoadingProgress();
    void StartMainSceneLoad();
    static void OnMainSceneLoaded(rf::AsyncOperation& load, const std::string& sceneName,
                                  const rf::Ref<rf::GameObject>& delegateObject);

    rf::Ref<NoxaGameDelegate> gameDelegate;
    int preloadTotal = 0;
    int preloadDone = 0;
    std::shared_ptr<rf::AsyncOperation> mainSceneLoad;
    bool progressRunning = false;
};

/// Shows the entry loading progress on the slider of its own object.
class EntryLoadingSlider : public rf::Component {
public:
    void Awake() override;
    void Update() override;

private:
    rf::Ref<rf::Slider> slider;
};

}  // namespace ringfall
