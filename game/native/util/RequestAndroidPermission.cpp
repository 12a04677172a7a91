#include "game/native/util/RequestAndroidPermission.h"

#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PlatformSystem.h"

namespace ringfall {

RF_COMPONENT(RequestAndroidPermission) {
    t.Field("permissions", &RequestAndroidPermission::permissions);
}

void RequestAndroidPermission::RequestPermission(const std::string& permission) {
    RequestPermissions({permission});
}

void RequestAndroidPermission::RequestPermissions(const std::vector<std::string>& permissions) {
    // The bridge refuses names that are not permission names before anything is sent.
    rf::NativeCall sent = rf::PlatformSystem::Get().Android().RequestPermissions(permissions);
    if (!sent)
        rf::Log::Error("RequestAndroidPermission: {0} request failed: {1}",
                       rf::NativeStatusName(sent.status), sent.error);
}

void RequestAndroidPermission::Start() {
    // The first start in the process uses up the one chance, whatever comes of it.
    if (requested) return;
    requested = true;
    if (permissions.empty()) return;
    rf::NativeValue<bool> granted =
        rf::PlatformSystem::Get().Android().IsPermissionGranted(permissions.front());
    if (!granted) {
        rf::Log::Error("RequestAndroidPermission: {0} could not be queried: {1}",
                       permissions.front(), granted.error);
        return;
    }
    // Only a permission that is missing is asked for.
    if (granted.value) return;
    RequestPermissions(permissions);
}

}  // namespace ringfall
