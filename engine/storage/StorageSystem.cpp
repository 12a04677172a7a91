#include "engine/storage/StorageSystem.h"

#include "engine/core/DataFolder.h"
#include "engine/storage/Prefs.h"

namespace rf {

RF_ENGINE_SYSTEM(StorageSystem);

void StorageSystem::OnStartup(Engine& engine) {
    DataFolder::SetPath(engine.DataDir());
    store_.Open(DataFolder::Path() / PrefsStore::kFileName);
    previous_ = Prefs::Install(&store_);
    installed_ = true;
}

void StorageSystem::OnFrameEnd() {
    store_.Commit();
}

void StorageSystem::OnShutdown() {
    store_.Close();
    if (installed_) Prefs::Install(previous_);
    installed_ = false;
}

}  // namespace rf
