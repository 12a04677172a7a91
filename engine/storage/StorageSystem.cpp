/*
 * Ties the preferences store to the engine's run: start-up installs it behind Prefs, then locks
 * the data folder and opens the file, each frame's end commits, and shutdown undoes these steps.
 * Prefs is installed before the lock is tried, so it has a store even when the run is refused.
 */
#include "engine/storage/StorageSystem.h"

#include "engine/core/DataFolder.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace rf {

RF_ENGINE_SYSTEM(StorageSystem);

void StorageSystem::OnStartup(Engine& engine) {
    DataFolder::SetPath(engine.DataDir());
    const std::filesystem::path folder = DataFolder::Path();
    previous_ = Prefs::Install(&store_);
    installed_ = true;
    switch (lock_.Acquire(folder / kLockFileName)) {
        case InstanceLock::Result::HeldElsewhere:
            // The store stays in memory: nothing this run does reaches the other one's file.
            engine.Fail(Log::Format(kAlreadyRunningText, Game().name, folder.string()));
            return;
        case InstanceLock::Result::Unavailable:
            Log::Warning(
                "Data folder {0}: {1} cannot be locked ({2}); a second instance on it "
                "would not be noticed",
                folder.string(), kLockFileName, lock_.Error());
            break;
        case InstanceLock::Result::Acquired:
            break;
    }
    store_.Open(folder / PrefsStore::kFileName);
}

void StorageSystem::OnFrameEnd() {
    store_.Commit();
}

void StorageSystem::OnShutdown() {
    // The store closes while the lock is still held, so that another instance cannot take the
    // folder before the last commit.
    store_.Close();
    if (installed_) Prefs::Install(previous_);
    installed_ = false;
    lock_.Release();
}

}  // namespace rf
