#pragma once
// The engine: one frame loop, the objects' life cycle, systems of the modules, time.
//
// One frame, in order:
//   1. Advance the clocks (frame time, scaled by the time scale; game time; frame count).
//   2. Pump window and device events: a focus change first reaches the systems (OnFocus) and
//      every active component (OnApplicationFocus), then each event reaches the systems
//      (OnEvent); then the systems' OnFrameBegin (input sampling).
//   3. Start for components created or first enabled since the last Start pass.
//   4. Physics steps, 0..n of the fixed step for the scaled frame time (capped): each runs
//      FixedUpdate on components, the systems' OnFixedStep (the physics system steps the world,
//      then calls the contact and trigger hooks), then resumes routines waiting for the physics
//      step.
//   5. Start for components created during the physics steps.
//   6. Update on components.
//   7. Routines waiting for the next frame, for seconds or for a condition resume.
//   8. The systems' OnUpdate (frame tweens).
//   9. LateUpdate on components; the systems' OnLateUpdate.
//  10. The systems' OnRender (cameras draw).
//  11. Routines waiting for the end of the frame resume.
//  12. The systems' OnPresent (swap, capture).
//  13. Destroys asked this frame (and delayed ones now due) are carried out.
//  14. Scene loads and unloads asked this frame are carried out; async loads advance.
//  15. The systems' OnFrameEnd (preferences commit).
//
// Contact, trigger and focus hooks have no step of their own. Contacts reach components inside
// the physics step that found them (4), so before that frame's Update and LateUpdate, and a
// frame without a physics step delivers none. A focus change reaches components while events
// are pumped (2), before input is sampled; Engine::SetFocus called from elsewhere delivers it
// at once.

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace rf {

class Component;
class GameObject;
class Scene;
class Engine;
class RoutineScheduler;

/// How the engine runs: set by the command line or by tests.
struct EngineConfig {
    bool headless = false;              ///< no window, null render and audio devices
    long long frames = -1;              ///< quit after this many frames (-1: run until quit)
    double fixedFrameTime = 0;          ///< fixed frame time in seconds (0: real time)
    std::optional<std::uint64_t> seed;  ///< seed of the random source
    std::string dataDir;                ///< data folder ("" : the default)
    std::string cacheDir;               ///< cache folder ("" : the default)
    std::string assetDir;               ///< asset folder ("" : the built-in one)
    std::string scene;                  ///< first scene ("" : the first of the build list)
    std::string logFile;                ///< log file ("" : none)
    std::string screenshot;             ///< write the last frame to this PNG ("" : none)
    std::string inputFile;              ///< scripted input to play back ("" : none)
    int width = 720;                    ///< window or headless screen width in pixels
    int height = 1280;                  ///< window or headless screen height in pixels
    bool sizeGiven = false;             ///< the size was asked for (a window keeps it as is)
    bool fullscreen = false;            ///< start fullscreen
    bool gizmos = false;                ///< draw the debug gizmo layer
    std::map<std::string, std::string> options;  ///< further settings for systems (--set k=v)
};

/// A module's service inside the engine, called at fixed points of the frame (see above).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Lower runs first within each hook.
    virtual int Order() const { return 0; }
    /// After the engine is configured, before the first scene loads.
    virtual void OnStartup(Engine&) {}
    /// Before the engine goes away (after every scene is unloaded).
    virtual void OnShutdown() {}
    /// A window or device event.
    virtual void OnEvent(const SDL_Event&) {}
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnPresent() {}
    virtual void OnFrameEnd() {}
    /// After a scene's objects were created (its settings are readable).
    virtual void OnSceneLoaded(Scene&) {}
    /// When the application gains or loses focus.
    virtual void OnFocus(bool) {}
    /// When the run cannot go on (Engine::Fail): show the message to the player.
    virtual void OnFatalError(const std::string&) {}
    /// The --set keys this system reads; a key no system names is refused at start.
    virtual std::vector<std::string> SettingKeys() const { return {}; }
    /// Why a value given for one of its keys cannot be used ("" when it can); a value it
    /// refuses ends the start with an error naming the setting and the value.
    virtual std::string CheckSetting(const std::string& /*key*/,
                                     const std::string& /*value*/) const {
        return {};
    }
};

/// Thrown by the engine's constructor for a configuration it cannot run (an unknown setting or
/// a value it refuses, a log file that cannot be opened, a data or cache folder that cannot be
/// used).
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Why a value of a setting cannot be used ("" when it can).
using SettingCheck = std::string (*)(const std::string& value);

/// Declares a --set key read outside the engine's systems (the game's own settings), so that the
/// engine accepts it, with the check of its values when there is one; returns true, to
/// initialise a static with.
bool RegisterSettingKey(const char* key, SettingCheck check = nullptr);

/// Registers a system class so every engine makes one at start.
template <class T>
bool RegisterEngineSystem(const char* name);

#define RF_ENGINE_SYSTEM(T) \
    [[maybe_unused]] static const bool rfSystemRegistered_##T = ::rf::RegisterEngineSystem<T>(#T)

/// The engine. One exists at a time; Engine::Get() reaches it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine (throws when there is none).
    static Engine& Get();
    /// The running engine, or nullptr.
    static Engine* TryGet();

    /// The configuration it was made with.
    const EngineConfig& Config() const { return config_; }
    /// The data folder in use.
    const std::string& DataDir() const { return dataDir_; }

    /// Loads the first scene (the configured one or build index 0); false when it fails, or when
    /// the run failed while its systems started.
    bool Boot();
    /// Runs frames until quit or the frame count is reached; returns the exit status.
    int Run();
    /// Runs one frame with the given frame time (the configured one when negative).
    void Step(double frameTime = -1);
    /// Asks the loop to end after this frame.
    void Quit(int status = 0);
    /// True once Quit was asked.
    bool QuitRequested() const { return quit_; }
    /// The exit status asked by Quit.
    int ExitStatus() const { return exitStatus_; }
    /// Ends the run with status 1 because something it needs failed (a scene or template that
    /// does not load, a data folder in use): logs the message, lets the systems show it and quits
    /// after this frame. During start-up the systems show it once all of them have started, and
    /// no frame runs. Only the first message is kept.
    void Fail(std::string message);
    /// The message of the first Fail, or empty.
    const std::string& Failure() const { return failure_; }

    /// The system of type T, or nullptr.
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Every system, in order.
    const std::vector<std::unique_ptr<EngineSystem>>& Systems() const { return systems_; }

    /// Screen size in pixels, as the window or headless configuration gives it.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    /// Set by the render system when the window changes.
    void SetScreenSize(int width, int height);
    /// True while the application has focus.
    bool Focused() const { return focused_; }
    /// Reports a focus change to systems and every active component.
    void SetFocus(bool focused);
    /// The frame-rate target of windowed real-time runs.
    static constexpr int kDefaultFrameRate = 60;
    /// Frame-rate target (0 or less: as fast as the display allows). Headless runs and runs with
    /// a fixed frame time are never held back.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// The routine scheduler.
    RoutineScheduler& Routines() { return *routines_; }

    // Object life cycle (called by GameObject and Component).
    void OnObjectActivated(GameObject& object);
    void OnObjectDeactivated(GameObject& object);
    void OnComponentEnabled(Component& c);
    void OnComponentDisabled(Component& c);
    void QueueDestroy(GameObject& object, float delay);
    void QueueDestroy(Component& component, float delay);
    /// Destroys an object tree now: disable and destroy hooks, then it is freed.
    void DestroyNow(GameObject& object);
    /// Destroys a component now.
    void DestroyNow(Component& component);
    /// Runs deferred destroys now (scene loading and shutdown use it).
    void FlushDestroys(bool onlyDue);
    /// Destroys every scene and persistent object and drops the scene loads asked for and not
    /// yet done, as the engine's end does; the engine runs on with nothing loaded.
    void UnloadEverything();
    /// Queues work to run at the scene-load step of this frame.
    void QueueSceneWork(std::function<void()> work);
    /// Calls OnSceneLoaded on every system.
    void NotifySceneLoaded(Scene& scene);

    /// Runs a hook on a component, catching and logging what escapes it.
    static void CallHook(Component& c, void (Component::*hook)(), const char* name);

private:
    friend class SceneManager;
    struct TickList {
        std::vector<Component*> items;
        bool dirty = false;
    };
    void AddTick(Component& c);
    void RemoveTick(Component& c);
    void RunTicks(int phase, void (Component::*hook)(), const char* name);
    void RunStarts();
    void PumpEvents();
    void ProcessSceneWork();
    void ShutdownScenes();
    void ShowFailure();
    std::string SettingsProblem() const;
    void ChooseFolders();
    [[noreturn]] void Refuse(const std::string& message);
    void CheckLogFile();

    EngineConfig config_;
    std::string dataDir_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<RoutineScheduler> routines_;
    TickList ticks_[3];
    std::vector<Ref<Component>> pendingStart_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double dueTime;
    };
    std::vector<DelayedDestroy> destroys_;
    std::vector<std::function<void()>> sceneWork_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    int exitStatus_ = 0;
    std::string failure_;
    bool starting_ = false;  // the systems' OnStartup are running
    int screenWidth_ = 720;
    int screenHeight_ = 1280;
    bool focused_ = true;
    int targetFrameRate_ = kDefaultFrameRate;
    bool sdlVideo_ = false;
};

namespace detail {
using SystemFactory = std::unique_ptr<EngineSystem> (*)();
void AddSystemFactory(const char* name, SystemFactory factory);
}  // namespace detail

template <class T>
bool RegisterEngineSystem(const char* name) {
    detail::AddSystemFactory(
        name, []() -> std::unique_ptr<EngineSystem> { return std::make_unique<T>(); });
    return true;
}

/// Application facts and controls.
class Application {
public:
    /// The data folder where the game keeps its files.
    static const std::string& DataPath();
    /// Always false: there is no editor here.
    static bool IsEditor() { return false; }
    /// Ends the program after this frame.
    static void Quit(int status = 0);
    /// True in headless runs.
    static bool IsHeadless();
    /// Frame-rate target.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

/// Screen size in pixels.
class Screen {
public:
    static int Width();
    static int Height();
};

}  // namespace rf
