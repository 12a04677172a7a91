#pragma once
// The framework's access point to its local SQLite database: one persistent manager that hands
// out the database component of its own object.

#include "engine/core/GameObject.h"
#include "engine/storage/SqliteAccess.h"

namespace ringfall {

/// The services database manager; made from its template by EnableDB or placed in a scene.
class NoxaServiceDBManager : public rf::Component {
public:
    /// The template resource and the name of the object EnableDB makes.
    static constexpr const char* kResourcePath = "NoxaServiceDBManager";
    static constexpr const char* kObjectName = "NoxaServiceDBManager";
    static constexpr const char* kNoTemplateText =
        "[NoxaServiceDBManager] No template with a NoxaServiceDBManager at resources path '{0}'";

    /// Makes sure a manager exists, from the template when none is registered.
    static void EnableDB();
    /// The registered manager, or nullptr.
    static NoxaServiceDBManager* Instance() { return instance_.Get(); }
    /// The registered manager's database component, or nullptr.
    static rf::SqliteAccess* SqlManager();

    /// The database component found on this manager's object when it registered, or nullptr.
    rf::SqliteAccess* DbContext() const { return dbContext_.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline rf::Ref<NoxaServiceDBManager> instance_;
    rf::Ref<rf::SqliteAccess> dbContext_;
};

}  // namespace ringfall
