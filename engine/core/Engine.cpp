/*
 * Runs the game: it sets up folders, settings and systems, loads the first scene, and repeats Step
 * until something asks to quit or the frame limit is reached. Step fixes the order of starts,
 * physics, updates, rendering and clean-up. An enabled component waits in pendingStart_ until
 * RunStarts has called its Start, and then enters the tick lists that RunTicks walks. Destroys and
 * scene changes are queued and carried out near the end of the step, once its hooks have run.
 * Exceptions from component hooks are logged in CallHook, so one faulty component does not stop
 * the loop.
 */
#include "engine/core/Engine.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/CacheFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TimeState.h"
#include "engine/core/routine/Routine.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/Reflection.h"
#include "engine/core/scene/Scene.h"

namespace rf {

namespace {

// Set by the constructor once its first checks pass; cleared by the destructor and by Refuse.
Engine* current = nullptr;

constexpr const char* kFolderRefused = "{0} '{1}' cannot be used: {2}";
constexpr const char* kLogFileFailed = "--log-file '{0}' cannot be written: {1}";

// A function-local static exists from the first call on, so factories can be added before main in
// whatever order the static initialisers run.
std::vector<std::pair<std::string, detail::SystemFactory>>& Factories() {
    static std::vector<std::pair<std::string, detail::SystemFactory>> f;
    return f;
}

// Two draws fill the upper and lower halves, and the clock is mixed in so that seeds still differ
// where random_device repeats its sequence.
std::uint64_t EntropySeed() {
    std::random_device device;
    std::uint64_t seed = (std::uint64_t(device()) << 32) ^ device();
    return seed ^ std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

void detail::AddSystemFactory(const char* name, SystemFactory factory) {
    Factories().emplace_back(name, factory);
}

// Engine --------------------------------------------------------------------------------------

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), routines_(std::make_unique<RoutineScheduler>()) {
    if (current) throw std::runtime_error("only one engine may exist at a time");
    // Two component classes under one name would make scene files mean either: stop here.
    if (std::string clash = ComponentRegistry::Clashes(); !clash.empty())
        throw std::runtime_error(clash);
    if (!config_.logFile.empty() && !Log::OpenFile(config_.logFile))
        throw ConfigError(Log::Format("the log file '{0}' cannot be opened: {1}", config_.logFile,
                                      std::strerror(errno)));
    // The checks above throw before this point and leave the pointer alone, which matters because
    // a constructor that throws gets no destructor call. From here on a refusal has to go through
    // Refuse.
    current = this;
    // Starts from a fresh clock, so an earlier engine in the same process leaves no time or frame
    // count behind.
    detail::Clock() = detail::TimeState{};
    // Without --seed every launch draws anew (random maps differ from run to run).
    Random::Seed(config_.seed ? *config_.seed : EntropySeed());
    if (!config_.assetDir.empty())
        Assets::SetRoot(config_.assetDir);
    else
        Assets::SetRoot(RINGFALL_ASSET_DIR);
    ChooseFolders();
    screenWidth_ = config_.width;
    screenHeight_ = config_.height;

    for (auto& [name, make] : Factories()) systems_.push_back(make());
    // Stable, so systems of equal Order keep the sequence in which their factories were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](auto& a, auto& b) { return a->Order() < b->Order(); });
    // Needs the systems, which contribute keys and checks, yet comes before OnStartup, so a
    // refusal has no started system to shut down.
    if (std::string problem = SettingsProblem(); !problem.empty()) Refuse(problem);
    // While this is set, Fail records a failure but leaves showing it until the start-up loop is
    // done.
    starting_ = true;
    for (auto& s : systems_) {
        // An exception is logged and the remaining systems still start; by itself it does not mark
        // the run as failed.
        try {
            s->OnStartup(*this);
        } catch (const std::exception& e) {
            Log::Exception("system start-up", e);
        }
    }
    starting_ = false;
    // A system that failed while starting is shown now that every system (the window) is up.
    if (!failure_.empty()) ShowFailure();
}

void Engine::Refuse(const std::string& message) {
    // Nothing has started yet: undo what the constructor did and refuse the configuration.
    systems_.clear();
    if (!config_.logFile.empty()) Log::CloseFile();
    // Leaving this set would make the constructor turn away each later engine, as the destructor
    // does not run after this throw.
    current = nullptr;
    throw ConfigError(message);
}

void Engine::ChooseFolders() {
    auto given = [](const std::string& path) {
        return path.empty() ? std::nullopt : std::optional<std::string>(path);
    };
    // A folder the player named (flag or variable) that cannot be used ends the start; the
    // platform's own one leaves the run without its files, which the preferences report.
    auto report = [&](const char* flag, const std::string& flagValue, const std::string& variable,
                      const char* label, const std::filesystem::path& chosen,
                      const std::string& why) {
        // Follows the order in which a folder is chosen: flag, then variable, then platform
        // default. The variable is consulted only when no flag was given, and an empty one counts
        // as unset. The first two refuse the start, while the last only logs.
        if (why.empty()) return;
        if (!flagValue.empty()) Refuse(Log::Format(kFolderRefused, flag, flagValue, why));
        if (const char* env = std::getenv(variable.c_str()); env && *env)
            Refuse(Log::Format(kFolderRefused, variable, env, why));
        Log::Error(kFolderRefused, label, chosen.string(), why);
    };
    dataDir_ = DataFolder::Choose(given(config_.dataDir)).string();
    report("--data-dir", config_.dataDir, Game().dataDirVariable, "Data folder", dataDir_,
           DataFolder::Problem());
    const std::filesystem::path cache = CacheFolder::Choose(given(config_.cacheDir));
    report("--cache-dir", config_.cacheDir, Game().cacheDirVariable, "Cache folder", cache,
           CacheFolder::Problem());
}

namespace {
struct DeclaredKey {
    std::string key;
    SettingCheck check;
};
std::vector<DeclaredKey>& DeclaredSettingKeys() {
    static std::vector<DeclaredKey> keys;
    return keys;
}
}  // namespace

// The constant result lets the initialiser of a namespace-scope variable make this call. A null
// check means that the key is known but its value is not judged here.
bool RegisterSettingKey(const char* key, SettingCheck check) {
    DeclaredSettingKeys().push_back({key, check});
    return true;
}

// Returns the first problem found, or an empty string when the settings are fine. Key names are
// tested before values, so no check is asked about a key that nobody declared.
std::string Engine::SettingsProblem() const {
    std::vector<std::string> known;
    for (const DeclaredKey& d : DeclaredSettingKeys()) known.push_back(d.key);
    for (auto& s : systems_)
        for (std::string& key : s->SettingKeys()) known.push_back(std::move(key));
    // Sorted for the binary search below; the list shown to the user comes out in order as well.
    std::sort(known.begin(), known.end());
    for (const auto& [key, value] : config_.options) {
        if (!std::binary_search(known.begin(), known.end(), key)) {
            std::string list;
            for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
            return Log::Format("unknown setting '{0}' (the settings are: {1})", key, list);
        }
        std::string why;
        // The first complaint wins and silences the later checks. Each system is asked until one
        // objects, whether or not it declared the key itself.
        for (const DeclaredKey& d : DeclaredSettingKeys())
            if (d.key == key && d.check && why.empty()) why = d.check(value);
        for (auto& s : systems_)
            if (why.empty()) why = s->CheckSetting(key, value);
        if (!why.empty()) return Log::Format("--set {0}={1}: {2}", key, value, why);
    }
    return {};
}

Engine::~Engine() {
    // Scenes go first, while the systems and the routine scheduler still exist for hooks to use.
    // Systems then shut down in reverse order, so one that started later can still rely on those
    // before it. The current pointer is cleared last, which keeps Engine::Get working throughout.
    ShutdownScenes();
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
        try {
            (*it)->OnShutdown();
        } catch (const std::exception& e) {
            Log::Exception("system shutdown", e);
        }
    }
    systems_.clear();
    routines_->Clear();
    Assets::ClearCache();
    if (!config_.logFile.empty()) Log::CloseFile();
    current = nullptr;
}

void Engine::UnloadEverything() {
    // Scene changes still waiting are dropped, or they would load into the emptied engine.
    // Destroys are flushed on both sides of the unload, because hooks run by it may queue more;
    // false ignores their remaining delay.
    sceneWork_.clear();
    FlushDestroys(false);
    UnloadAllScenes();
    FlushDestroys(false);
}

void Engine::ShutdownScenes() {
    FlushDestroys(false);
    ShutdownAllScenes();
    FlushDestroys(false);
}

Engine& Engine::Get() {
    if (!current) throw std::runtime_error("no engine is running");
    return *current;
}

Engine* Engine::TryGet() {
    return current;
}

bool Engine::Boot() {
    if (!failure_.empty()) return false;  // failed while starting
    std::string first = config_.scene;
    // Without a configured scene the first entry of the build list is loaded.
    if (first.empty()) {
        if (SceneManager::SceneCountInBuildSettings() == 0) {
            Fail("The build list (assets/scenes.txt) holds no scene");
            return false;
        }
        first = SceneManager::SceneNameOfPath(SceneManager::ScenePathByBuildIndex(0));
    }
    try {
        SceneManager::LoadSceneNow(first, LoadSceneMode::Single);
    } catch (const std::exception& e) {
        Fail(Log::Format(SceneManager::kLoadFailed, first, e.what()));
        return false;
    }
    // Checked once here too, so a log file that failed during loading makes Boot return false
    // before a frame is run.
    CheckLogFile();
    return failure_.empty();
}

void Engine::CheckLogFile() {
    if (config_.logFile.empty() || !failure_.empty()) return;
    if (std::string why = Log::FileError(); !why.empty())
        Fail(Log::Format(kLogFileFailed, config_.logFile, why));
}

void Engine::Quit(int status) {
    // Takes effect between frames: Run looks at the flag before each step, so the current step
    // finishes first.
    quit_ = true;
    if (failure_.empty()) exitStatus_ = status;  // a failed run keeps its status
}

int Engine::Run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    // Tests and benchmarks rely on these running as fast as they can.
    const bool capped = !config_.headless && config_.fixedFrameTime <= 0;
    while (!quit_) {
        // A positive fixed frame time replaces the measured one, which makes the simulated time
        // independent of the machine's speed.
        double dt = config_.fixedFrameTime;
        auto now = clock::now();
        if (dt <= 0) dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Step(dt);
        // A negative limit means no limit.
        if (config_.frames >= 0 && Time::FrameCount() >= config_.frames) break;
        if (capped && targetFrameRate_ > 0) {
            // A swap that waited for the display has used the frame up already; one that did
            // not (no vertical sync, as under a virtual X server) leaves the rest to sleep out.
            auto frameEnd = last + std::chrono::duration_cast<clock::duration>(
                                       std::chrono::duration<double>(1.0 / targetFrameRate_));
            // Counted from the start of this frame. At a target of 50 the frame lasts 20 ms: a
            // step that took 12 ms sleeps for 8, and one that took 25 ms does not sleep, nor is
            // the delay made up later.
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return exitStatus_;
}

void Engine::Fail(std::string message) {
    Log::Error("{0}", message);
    // Only the first failure is kept and shown, since later ones are often its consequences; they
    // still reach the log.
    if (!failure_.empty()) return;
    failure_ = std::move(message);
    quit_ = true;
    exitStatus_ = 1;
    if (!starting_) ShowFailure();
}

void Engine::ShowFailure() {
    // Each system is told, even when one before it throws.
    for (auto& s : systems_) {
        try {
            s->OnFatalError(failure_);
        } catch (const std::exception& e) {
            Log::Exception("system fatal error", e);
        }
    }
}

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void Engine::SetFocus(bool focused) {
    // A repeated report of the same state is dropped, so hooks see changes only.
    if (focused_ == focused) return;
    focused_ = focused;
    for (auto& s : systems_) s->OnFocus(focused);
    // Collected before any hook runs, because a hook may add or destroy objects and upset the walk
    // over the scene trees. The handles are looked up again below, which skips components
    // destroyed in the meantime.
    std::vector<Ref<Component>> targets;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->Roots())
            for (Component* c : root->GetComponentsInChildren<Component>(false))
                if (c->IsActiveAndEnabled()) targets.emplace_back(c);
    for (auto& ref : targets)
        if (Component* c = ref.Get())
            RunGuarded("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

void Engine::CallHook(Component& c, void (Component::*hook)(), const char* name) {
    // Keeps exceptions inside the hook, so the remaining components still get their turn. One not
    // derived from std::exception has no message, so just the hook's name is logged.
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Exception(std::string(name) + " of " + c.ClassName() + " on '" + c.Name() + "'", e);
    } catch (...) {
        Log::ExceptionUnknown(name);
    }
}

void Engine::PumpEvents() {
    // Also covers runs in which the video subsystem was not started.
    if (config_.headless || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) Quit(0);
        if (ev.type == SDL_WINDOWEVENT) {
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
        }
        // Systems get the event after the engine has acted on it, including quit and focus events.
        for (auto& s : systems_) s->OnEvent(ev);
    }
}

void Engine::Step(double frameTime) {
    // A negative time asks for a default: the configured fixed time, or a sixtieth of a second
    // without one.
    if (frameTime < 0) frameTime = config_.fixedFrameTime > 0 ? config_.fixedFrameTime : 1.0 / 60.0;
    detail::TimeState& t = detail::Clock();
    // 1. clocks
    t.frame += 1;
    // The unscaled values follow the frame time itself, while delta and now follow the time scale:
    // at scale 0.5 a frame of 0.02 s moves now by 0.01 s.
    t.unscaledDelta = float(frameTime);
    t.delta = float(frameTime) * t.scale;
    t.unscaledNow += frameTime;
    t.now += t.delta;
    // 2. events and input
    PumpEvents();
    for (auto& s : systems_) s->OnFrameBegin();
    // 3. starts
    RunStarts();
    // 4. physics steps
    fixedAccumulator_ += std::min(t.delta, t.maxDelta * std::max(t.scale, 0.f));
    // The frame has just added its scaled time, limited to maxDelta times the scale, so one long
    // hitch cannot demand a flood of steps. With fixedDelta 0.125 and 0.3125 in the accumulator,
    // two steps run and 0.0625 stays for the next frame.
    int steps = 0;
    // With maxDelta 0.25 and fixedDelta 0.125 the cap is 2 + 1 = 3 steps; the extra one leaves
    // room for time carried over.
    const int maxSteps = int(std::ceil(t.maxDelta / t.fixedDelta)) + 1;
    // The small tolerance keeps rounding errors from pushing a due step into the next frame.
    while (fixedAccumulator_ + 1e-9 >= t.fixedDelta && steps < maxSteps) {
        fixedAccumulator_ -= t.fixedDelta;
        ++steps;
        // Stays set through the components, the systems and the routines of this step, in that
        // order.
        t.inFixed = true;
        t.fixedNow += t.fixedDelta;
        RunTicks(0, &Component::FixedUpdate, "FixedUpdate");
        for (auto& s : systems_) s->OnFixedStep();
        routines_->ResumeFixedStep();
        t.inFixed = false;
    }
    // Drops the backlog when the cap is hit, so slow frames do not pile up ever more steps.
    if (steps >= maxSteps) fixedAccumulator_ = 0;
    // 5-7. starts, updates, routines
    RunStarts();
    // Starts ran again just before this, so components enabled during the physics steps get Start
    // ahead of their first Update.
    RunTicks(1, &Component::Update, "Update");
    routines_->ResumeFrame();
    // 8-9.
    for (auto& s : systems_) s->OnUpdate();
    RunTicks(2, &Component::LateUpdate, "LateUpdate");
    for (auto& s : systems_) s->OnLateUpdate();
    // 10-12. render, end of frame, present
    for (auto& s : systems_) s->OnRender();
    // Runs after rendering but before presenting, when the frame is drawn and not yet handed over.
    routines_->ResumeEndOfFrame();
    for (auto& s : systems_) s->OnPresent();
    // 13-15.
    FlushDestroys(true);
    // Comes after the due destroys, so objects destroyed this frame are gone before scenes change.
    ProcessSceneWork();
    for (auto& s : systems_) s->OnFrameEnd();
    CheckLogFile();
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    // Taken out of the member first, because a Start may enable further components. Those land in
    // the emptied list and wait for the next RunStarts.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared before the test below, so a component skipped for being inactive can be queued
        // again when it is next enabled.
        c->startPending_ = false;
        if (c->started_ || !c->IsActiveAndEnabled() || c->destroyPending_) continue;
        c->started_ = true;
        CallHook(*c, &Component::Start, "Start");
        // Start may have disabled the component, so its state is read again before it joins the
        // tick lists.
        if (c->enableCalled_ && c->IsActiveAndEnabled()) AddTick(*c);
    }
}

void Engine::AddTick(Component& c) {
    // Bit n of the mask stands for phase n: a mask of 6 enters the Update and LateUpdate lists and
    // skips FixedUpdate. A slot of 0 or more means already listed, which prevents double ticks.
    const unsigned mask = c.Class().tickMask;
    for (int phase = 0; phase < 3; ++phase) {
        if (!(mask & (1u << phase)) || c.tickSlot_[phase] >= 0) continue;
        c.tickSlot_[phase] = int(ticks_[phase].items.size());
        ticks_[phase].items.push_back(&c);
    }
}

void Engine::RemoveTick(Component& c) {
    for (int phase = 0; phase < 3; ++phase) {
        int slot = c.tickSlot_[phase];
        if (slot < 0) continue;
        // Emptied rather than erased, because RunTicks may be walking this list and the slots of
        // later components must stay valid.
        ticks_[phase].items[slot] = nullptr;
        ticks_[phase].dirty = true;
        c.tickSlot_[phase] = -1;
    }
}

void Engine::RunTicks(int phase, void (Component::*hook)(), const char* name) {
    TickList& list = ticks_[phase];
    // The count is fixed up front, so components added by a hook tick from the next pass on.
    // Access goes by index because adding may move the storage.
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (c) CallHook(*c, hook, name);
    }
    if (list.dirty) {
        // Closes the gaps once no hook is running, keeping the order. From A, empty, C the list
        // becomes A, C, and the slot of C changes from 2 to 1.
        std::size_t w = 0;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            Component* c = list.items[i];
            if (!c) continue;
            c->tickSlot_[phase] = int(w);
            list.items[w++] = c;
        }
        list.items.resize(w);
        list.dirty = false;
    }
}

void Engine::OnObjectActivated(GameObject& o) {
    // The size is read anew each round, so components added by a hook are reached as well. The
    // object must already be marked active; if a hook deactivates it, the test below ends the
    // walk.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (!o.activeInHierarchy_) return;
        if (!c->awakened_) {
            // Set before the call, so an activation nested inside Awake does not call it a second
            // time.
            c->awakened_ = true;
            CallHook(*c, &Component::Awake, "Awake");
        }
        if (c->enabled_ && !c->enableCalled_ && o.activeInHierarchy_) OnComponentEnabled(*c);
    }
}

void Engine::OnObjectDeactivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // OnDisable goes only to components whose OnEnable was called, but routines are stopped
        // for disabled ones too.
        if (c->enableCalled_) OnComponentDisabled(*c);
        routines_->StopOwnedBy(*c);
    }
}

void Engine::OnComponentEnabled(Component& c) {
    c.enableCalled_ = true;
    CallHook(c, &Component::OnEnable, "OnEnable");
    // OnEnable may have disabled the component again; then it must be neither queued nor ticked.
    if (!c.enableCalled_) return;
    if (!c.started_) {
        // Disabling leaves the queue entry in place, so without this flag switching off and on
        // before Start would queue the component twice.
        if (!c.startPending_) {
            c.startPending_ = true;
            pendingStart_.emplace_back(&c);
        }
    } else {
        AddTick(c);
    }
}

void Engine::OnComponentDisabled(Component& c) {
    // Cleared before the hook, so a nested disable or destroy does not call OnDisable again. Ticks
    // are removed first for the same reason: the component is already off when the hook runs.
    c.enableCalled_ = false;
    RemoveTick(c);
    CallHook(c, &Component::OnDisable, "OnDisable");
}

void Engine::QueueDestroy(GameObject& object, float delay) {
    // Marked only for a destroy without delay; a delayed one leaves the object looking untouched
    // until it is due. A negative delay counts as zero.
    if (delay <= 0) object.destroyQueued_ = true;
    destroys_.push_back({Ref<GameObject>(&object), {}, Time::Now() + std::max(0.f, delay)});
}

void Engine::QueueDestroy(Component& component, float delay) {
    if (delay <= 0) component.destroyQueued_ = true;
    destroys_.push_back({{}, Ref<Component>(&component), Time::Now() + std::max(0.f, delay)});
}

void Engine::FlushDestroys(bool onlyDue) {
    if (destroys_.empty()) return;
    const double now = Time::Now();
    std::vector<DelayedDestroy> due;
    std::vector<DelayedDestroy> later;
    for (auto& d : destroys_)
        (onlyDue && d.dueTime > now + 1e-9 ? later : due).push_back(std::move(d));
    // Stored before the hooks run, so destroys they queue join the new list and wait for the next
    // flush. Entries whose target has already gone yield null below and are passed over.
    destroys_ = std::move(later);
    for (auto& d : due) {
        if (GameObject* o = d.object.Get()) DestroyNow(*o);
        if (Component* c = d.component.Get()) DestroyNow(*c);
    }
}

void Engine::DestroyNow(GameObject& object) {
    // Also ends the call when a hook asks to destroy an object already on its way out.
    if (object.destroyPending_) return;
    // Hooks first (pre-order), then the tree goes.
    struct Walk {
        static void Hooks(Engine& e, GameObject& o) {
            o.destroyPending_ = true;
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component* c = o.components_[i].get();
                c->destroyPending_ = true;
                // The first loop switches off every component of the object before the second
                // calls OnDestroy, so no OnDestroy of this object runs beside a component not yet
                // disabled.
                if (c->enableCalled_) e.OnComponentDisabled(*c);
                e.routines_->StopOwnedBy(*c);
            }
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component* c = o.components_[i].get();
                // A component that was never awakened gets no OnDestroy, which keeps the two hooks
                // paired.
                if (c->awakened_) CallHook(*c, &Component::OnDestroy, "OnDestroy");
                e.RemoveTick(*c);
            }
            for (std::size_t i = 0; i < o.children_.size(); ++i) Hooks(e, *o.children_[i]);
        }
    };
    Walk::Hooks(*this, object);
    std::unique_ptr<GameObject> owned;
    // Finds the list that owns the object: the parent's children, or the scene's roots when it has
    // no parent. Looked up after the hooks, as they may have changed these lists.
    auto& list = object.parent_
                     ? object.parent_->children_
                     : (object.scene_ ? object.scene_->MutableRoots() : object.children_);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &object) {
            // Ownership is moved out before the entry is erased, so the destructors run when the
            // list is whole again.
            owned = std::move(*it);
            list.erase(it);
            break;
        }
    // Components still queued for ticks or start are skipped through their dead handles.
    owned.reset();
}

void Engine::DestroyNow(Component& c) {
    GameObject& o = c.GetGameObject();
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    if (c.enableCalled_) OnComponentDisabled(c);
    routines_->StopOwnedBy(c);
    if (c.awakened_) CallHook(c, &Component::OnDestroy, "OnDestroy");
    // The tick lists hold plain pointers, so the component must be out of them before it is freed.
    // Slots already given up are passed over.
    RemoveTick(c);
    for (auto it = o.components_.begin(); it != o.components_.end(); ++it)
        if (it->get() == &c) {
            // Lives until the block ends, so the component is freed after it has left the list and
            // the version has been raised.
            auto owned = std::move(*it);
            o.components_.erase(it);
            ++o.componentsVersion_;
            break;
        }
}

void Engine::QueueSceneWork(std::function<void()> work) {
    sceneWork_.push_back(std::move(work));
}

void Engine::ProcessSceneWork() {
    // Moved out first, so work queued by this work waits for the next frame instead of changing
    // the list being walked.
    auto work = std::move(sceneWork_);
    sceneWork_.clear();
    for (auto& w : work) RunGuarded("scene load", w);
    AdvanceAsyncLoads();
}

void Engine::NotifySceneLoaded(Scene& scene) {
    for (auto& s : systems_) {
        // A system that throws does not keep the scene from being announced to the others.
        try {
            s->OnSceneLoaded(scene);
        } catch (const std::exception& e) {
            Log::Exception("system scene load", e);
        }
    }
}

// Application and screen ------------------------------------------------------------------------

const std::string& Application::DataPath() {
    // Like the other accessors below, it goes through Engine::Get and therefore throws when no
    // engine is running.
    return Engine::Get().DataDir();
}
void Application::Quit(int status) {
    Engine::Get().Quit(status);
}
bool Application::IsHeadless() {
    return Engine::Get().Config().headless;
}
int Application::TargetFrameRate() {
    return Engine::Get().TargetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Get().SetTargetFrameRate(fps);
}
int Screen::Width() {
    return Engine::Get().ScreenWidth();
}
int Screen::Height() {
    return Engine::Get().ScreenHeight();
}

}  // namespace rf
