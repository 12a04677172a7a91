/*
 * Drives start-up in three stages: make the game delegate, instantiate its preload entries, then
 * load the main game scene and message the delegate. Start runs the first two as a coroutine;
 * Update takes over once progressRunning is set and starts the scene load when preloadDone equals
 * preloadTotal. The shown progress is kept in run state, where EntryLoadingSlider picks it up each
 * frame.
 */
#include "game/app/AppEntry.h"

#include <algorithm>

#include "game/common/RunState.h"

namespace ringfall {

namespace {

// Kept per run and not in the component, so the static getters work without an AppEntry at hand
// and the values outlast the entry scene.
struct EntryState {
    bool startByAppEntryScene = false;
    float entryLoadingProgress = 0.f;
};

constexpr const char* kPreloadDisabled = "Preload Entry({0}):Disabled";
constexpr const char* kPreloaded = "Preloaded:{0}/{1}";
constexpr const char* kPreloadNotFound = "Preload Entry({0}):NotFound";
constexpr const char* kPreloadNotFoundPath = "Preload Entry({0}):NotFound,ResPath:{1}";
constexpr const char* kLoadNotFound = "Load GameObject({0}):NotFound";
constexpr const char* kMainSceneLoaded = "MainGameScene Loaded";

}  // namespace

bool AppEntry::StartByAppEntryScene() {
    return RunState::Of<EntryState>().startByAppEntryScene;
}

float AppEntry::EntryLoadingProgress() {
    return RunState::Of<EntryState>().entryLoadingProgress;
}

// With 3 of 4 entries done the target is 3 * 0.5 / 4 = 0.375; with all 4 done and the scene half
// loaded it is 0.5 + 0.25 = 0.75. An empty list takes the first branch, which also keeps the
// division away from a total of 0.
float AppEntry::ProgressTarget(int preloadDone, int preloadTotal, float sceneLoadProgress) {
    if (preloadDone >= preloadTotal) return 0.5f + 0.5f * sceneLoadProgress;
    return float(preloadDone) * 0.5f / float(preloadTotal);
}

// A frame of 0.1 seconds closes 30% of the gap, so 0.2 heading for 0.5 becomes 0.29. The cap at 1
// makes a frame longer than a third of a second land on the target instead of passing it.
float AppEntry::SmoothTowards(float value, float target, float frameTime) {
    return value + (target - value) * std::min(1.f, 3.f * frameTime);
}

void AppEntry::Awake() {
    RunState::Of<EntryState>().startByAppEntryScene = true;
}

void AppEntry::Start() {
    StartRoutine(FirstFrameRoutine());
}

// Both early exits leave progressRunning false, so Update stays idle and no scene load is
// attempted without a delegate.
rf::Routine AppEntry::FirstFrameRoutine() {
    progressRunning = false;
    auto entryTemplate = rf::Resources::Load<rf::Template>(GAME_ENTRY_RES_PATH);
    if (!entryTemplate) {
        rf::Log::Error(
            "[AppEntry] No template at resources path '{0}': start-up has no game delegate, no "
            "preload list and no scene to load",
            GAME_ENTRY_RES_PATH);
        co_return;
    }
    rf::GameObject& made = rf::Instantiate(entryTemplate->Root());
    auto* madeDelegate = made.GetComponent<NoxaGameDelegate>();
    if (!madeDelegate) {
        rf::Log::Error(
            "[AppEntry] Template '{0}' carries no NoxaGameDelegate: start-up has no preload list "
            "and no scene to load",
            GAME_ENTRY_RES_PATH);
        co_return;
    }
    // A copy made while a delegate lives (the entry scene loaded again) destroys itself; start-up
    // then works with the live delegate.
    NoxaGameDelegate* live = NoxaGameDelegate::Instance();
    gameDelegate = rf::Ref<NoxaGameDelegate>(live ? live : madeDelegate);
    gameDelegate->GetGameObject().SetName(kDelegateObjectName);
    co_await PreloadRoutine();
}

rf::Routine AppEntry::PreloadRoutine() {
    // Works on its own copy of the list, so the total stays true to the entries walked below even
    // if the delegate's list changes during the wait.
    std::vector<Entry> entries = gameDelegate->GetPreInstantiateEntries();
    preloadTotal = int(entries.size());
    preloadDone = 0;
    co_await rf::EndOfFrame{};
    PreloadEntries(entries);
    // Set only after the pass. While both counters are still 0, Update would take 0 == 0 for a
    // finished preload and start the scene load too early.
    progressRunning = true;
}

// Each entry has to raise preloadDone exactly once, whether it is disabled, missing, made now or
// made after a delay: the main scene load waits for the count to equal the total, and one entry
// too few or too many would hold it up for good.
void AppEntry::PreloadEntries(const std::vector<Entry>& entries) {
    for (int i = 0; i < int(entries.size()); ++i) {
        const Entry& entry = entries[i];
        if (!entry.enabled) {
            ++preloadDone;
            rf::Log::Info(kPreloadDisabled, i);
            continue;
        }
        // A prefab set directly wins; the resources path is tried only when there is none.
        rf::GameObject* prefab = entry.prefab.Get();
        std::shared_ptr<rf::Template> loaded;
        if (!prefab && !entry.resPath.empty()) {
            // A load that throws and one that returns null both end in the not-found branch below,
            // so a bad path costs one entry and not the whole pass.
            try {
                loaded = rf::Resources::Load<rf::Template>(entry.resPath);
            } catch (const std::exception&) {
                rf::Log::Error(kLoadNotFound, entry.resPath);
            }
            if (loaded) prefab = &loaded->Root();
        }
        if (prefab) {
            if (entry.delay > 0)
                StartRoutine(
                    DelayedInstantiate(entry.delay, rf::Ref<rf::GameObject>(prefab), loaded, i));
            else
                InstantiatePreloaded(*prefab);
            continue;
        }
        ++preloadDone;
        if (entry.resPath.empty())
            rf::Log::Error(kPreloadNotFound, i);
        else
            rf::Log::Error(kPreloadNotFoundPath, i, entry.resPath);
    }
}

void AppEntry::InstantiatePreloaded(const rf::GameObject& prefab) {
    rf::GameObject& copy = rf::Instantiate(prefab);
    copy.SetName(prefab.Name());
    // Counted before logging, so the first of four entries reads 1/4.
    ++preloadDone;
    rf::Log::Info(kPreloaded, preloadDone, preloadTotal);
}

// The parameters are taken by value because the coroutine outlives the loop that started it. The
// Ref does not own the prefab; keepAlive holds the loaded template, and with it the prefab,
// through the wait. It is null for a prefab set directly, which can therefore be gone afterwards.
rf::Routine AppEntry::DelayedInstantiate(float delay, rf::Ref<rf::GameObject> prefab,
                                         std::shared_ptr<rf::Template> keepAlive, int index) {
    co_await rf::WaitForSeconds(delay);
    if (rf::GameObject* p = prefab.Get()) {
        InstantiatePreloaded(*p);
    } else {
        // The template went away during the wait; the entry still counts so the load goes on.
        ++preloadDone;
        rf::Log::Error(kPreloadNotFound, index);
    }
    (void)keepAlive;
}

void AppEntry::Update() {
    if (progressRunning) UpdateLoadingProgress();
}

void AppEntry::UpdateLoadingProgress() {
    float sceneProgress = 0.f;
    if (preloadDone == preloadTotal) {
        // The stored operation marks the load as started, so it is requested once although this
        // branch runs every frame from here on.
        if (!mainSceneLoad) {
            StartMainSceneLoad();
            if (!mainSceneLoad) return;
        }
        sceneProgress = mainSceneLoad->Progress();
    }
    // A reference into the run state: the new value is stored there directly and is the starting
    // point of the next frame's step.
    float& shown = RunState::Of<EntryState>().entryLoadingProgress;
    shown = SmoothTowards(shown, ProgressTarget(preloadDone, preloadTotal, sceneProgress),
                          rf::Time::Delta());
}

void AppEntry::StartMainSceneLoad() {
    std::string sceneName = gameDelegate ? gameDelegate->GetMainGameStartSceneName() : "";
    auto load = rf::SceneManager::LoadSceneAsync(sceneName, rf::LoadSceneMode::Single);
    if (!load) {
        // Asking again every frame would only repeat the failure.
        rf::Log::Error("[AppEntry] The main game scene '{0}' cannot be loaded", sceneName);
        progressRunning = false;
        return;
    }
    mainSceneLoad = load;
    // The completion comes after this scene (and this component) is gone: it keeps only a handle
    // to the delegate's object.
    rf::Ref<rf::GameObject> delegateObject(gameDelegate ? &gameDelegate->GetGameObject() : nullptr);
    // Captures copies and calls a static method, so nothing here reaches back into the component.
    load->completed.Add([sceneName, delegateObject](rf::AsyncOperation& op) {
        OnMainSceneLoaded(op, sceneName, delegateObject);
    });
    // Allowed only after the completion handler is attached, so the handler is in place before the
    // scene can come in.
    load->allowSceneActivation = true;
}

void AppEntry::OnMainSceneLoaded(rf::AsyncOperation& load, const std::string& sceneName,
                                 const rf::Ref<rf::GameObject>& delegateObject) {
    // After a failed load the delegate gets no message, as the main game has not started.
    if (load.Failed()) {
        rf::Log::Error("[AppEntry] The main game scene '{0}' failed to load", sceneName);
        return;
    }
    rf::Log::Info(kMainSceneLoaded);
    rf::GameObject* target = delegateObject.Get();
    if (!target) {
        rf::Log::Warning("[AppEntry] The game delegate is gone: '{0}' is not delivered",
                         NoxaGameDelegate::kMainGameSceneStarted);
        return;
    }
    target->SendMessage(NoxaGameDelegate::kMainGameSceneStarted);
}

void EntryLoadingSlider::Awake() {
    slider = rf::Ref<rf::Slider>(GetComponent<rf::Slider>());
    if (!slider) rf::Log::Error("[EntryLoadingSlider] '{0}' has no slider", Name());
}

void EntryLoadingSlider::Update() {
    // Reads the shared value, so the slider needs no link to the AppEntry object.
    if (rf::Slider* s = slider.Get()) s->SetValue(AppEntry::EntryLoadingProgress());
}

RF_COMPONENT(AppEntry) {}
RF_COMPONENT(EntryLoadingSlider) {}

}  // namespace ringfall
