#pragma once
// The engine's storage service: the data folder and the preferences store for one run.

#include "engine/core/Engine.h"
#include "engine/storage/InstanceLock.h"
#include "engine/storage/PrefsStore.h"

namespace rf {

/// Locks the engine's data folder for this run, opens the preferences in it at start-up,
/// installs them behind Prefs, commits what changed at the end of every frame and commits once
/// more at shutdown. A folder another running instance holds fails the run.
class StorageSystem : public EngineSystem {
public:
    /// The lock file beside the store.
    static constexpr const char* kLockFileName = "prefs.lock";
    /// Why a second instance on one data folder cannot run ({0}: the game's name, {1}: the folder).
    static constexpr const char* kAlreadyRunningText =
        "Another {0} is already running with the data folder {1}; only one may use it at a time "
        "(close it, or give this one another folder with --data-dir)";

    /// First in every hook: other systems find the store open at start-up and can still write
    /// it while they shut down. What they write in their own OnFrameEnd is committed a frame
    /// later (or at shutdown).
    int Order() const override { return -1000; }
    void OnStartup(Engine& engine) override;
    void OnFrameEnd() override;
    void OnShutdown() override;

    /// The store of this run.
    PrefsStore& Store() { return store_; }

private:
    InstanceLock lock_;
    PrefsStore store_;
    PrefsStore* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace rf
