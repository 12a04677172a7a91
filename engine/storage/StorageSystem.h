#pragma once
// The engine's storage service: the data folder and the preferences store for one run.

#include "engine/core/Engine.h"
#include "engine/storage/PrefsStore.h"

namespace rf {

/// Opens the preferences in the engine's data folder at start-up, installs them behind Prefs,
/// commits what changed at the end of every frame and commits once more at shutdown.
class StorageSystem : public EngineSystem {
public:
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
    PrefsStore store_;
    PrefsStore* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace rf
