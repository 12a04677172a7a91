#pragma once
// The base of the game's delegate: the one persistent owner of start-up.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Image.h"

namespace ringfall {

struct NoxaGameDelegateAccess;

/// The persistent start-up owner on the "GameEntry" template's object: keeps one live instance,
/// shows the loading screen, counts the launch, holds what the entry scene reads, and calls the
/// life-cycle hooks that a derived delegate fills.
class NoxaGameDelegate : public rf::Component {
public:
    /// One start-up object for the entry scene to copy.
    struct PreInstantiateEntry {
        bool enabled = true;             ///< a disabled entry is skipped and counted
        rf::Ref<rf::GameObject> prefab;  ///< the template to copy, or none
        std::string resPath;             ///< resources path, used when prefab is not set
        float delay = 0.f;               ///< > 0: copied that many seconds after the preload pass
        /// Its fields in scene files.
        static void Describe(rf::RecordBuilder<PreInstantiateEntry>& r);
    };

    /// The main game scene's name unless the template says otherwise.
    static constexpr const char* kDefaultMainSceneName = "MainGame";
    /// The operation that tells the delegate the main game has started.
    static constexpr const char* kMainGameSceneStarted = "MainGameSceneStarted";

    std::shared_ptr<rf::Image> iOSLaunchScreenLogo;  ///< nothing in the game reads it
    rf::Ref<rf::GameObject>
        loadingScreen;  ///< copied on creation when started from the entry scene
    std::string mainGameStartSceneName = kDefaultMainSceneName;  ///< the scene the entry loads
    // "Entires" is spelt so because the scene files rely on it.
    std::vector<PreInstantiateEntry> preloadEntires;  ///< start-up objects, in order
    bool requestIDFA = true;                          ///< nothing in the game reads it

    /// The live delegate, or nullptr.
    static NoxaGameDelegate* Instance();

    /// Name of the scene the entry scene loads.
    const std::string& GetMainGameStartSceneName() const { return mainGameStartSceneName; }
    /// A new list holding the preload entries in order.
    std::vector<PreInstantiateEntry> GetPreInstantiateEntries() const { return preloadEntires; }
    /// The launch-screen logo setting.
    const std::shared_ptr<rf::Image>& IOSLaunchScreenLogo() const { return iOSLaunchScreenLogo; }
    /// True once the main game has started.
    bool MainGameStarted() const { return mainGameStarted_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    /// The main game has started (at most once).
    virtual void OnMainGameSceneLoaded() {}
    /// The live delegate has just been created.
    virtual void OnAppAwake() {}
    /// First frame of the very first launch.
    virtual void OnFirstLaunch() {}
    /// First frame of every launch, after the launch statistics.
    virtual void OnAppStart() {}

private:
    friend struct NoxaGameDelegateAccess;
    /// Reached only as a message by name: calls OnMainGameSceneLoaded once.
    void MainGameSceneStarted();
    bool mainGameStarted_ = false;
};

}  // namespace ringfall
