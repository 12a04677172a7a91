#include "game/native/sdk/NoxaServiceDBManager.h"

#include "engine/core/Log.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/Scene.h"

namespace ringfall {

RF_COMPONENT(NoxaServiceDBManager) {}

void NoxaServiceDBManager::EnableDB() {
    if (Instance()) return;
    auto made = rf::Resources::Load<rf::Template>(kResourcePath);
    if (!made || !made->Root().GetComponent<NoxaServiceDBManager>()) {
        rf::Log::Error(kNoTemplateText, kResourcePath);
        return;
    }
    // Instantiating runs Awake at once: the copy registers itself before it is named.
    rf::GameObject& object = rf::Instantiate(made->Root());
    object.SetName(kObjectName);
}

rf::SqliteAccess* NoxaServiceDBManager::SqlManager() {
    NoxaServiceDBManager* manager = Instance();
    return manager ? manager->DbContext() : nullptr;
}

void NoxaServiceDBManager::Awake() {
    if (Instance()) {
        // Only this component goes; its object and database component stay, but the database
        // is closed so that a manager nobody uses holds no file open.
        if (auto* db = GetComponent<rf::SqliteAccess>()) db->Close();
        rf::Destroy(this);
        return;
    }
    instance_ = rf::Ref<NoxaServiceDBManager>(this);
    dbContext_ = rf::Ref<rf::SqliteAccess>(GetComponent<rf::SqliteAccess>());
    rf::DontDestroyOnLoad(GetGameObject());
}

void NoxaServiceDBManager::OnDestroy() {
    if (instance_.Raw() == this) instance_.Reset();
}

}  // namespace ringfall
