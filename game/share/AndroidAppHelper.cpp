#include "game/share/AndroidAppHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"

namespace ringfall {

bool AndroidAppHelper::IsAppInstalled(const std::string& packageName) {
    if (packageName.empty()) return false;
    rf::NativeValue<bool> installed =
        rf::PlatformSystem::Get().Android().IsAppInstalled(packageName);
    if (installed.status == rf::NativeStatus::Failed)
        rf::Log::Warning("AndroidAppHelper: installed packages could not be read: {0}",
                         installed.error);
    return installed.Ok() && installed.value;
}

rf::NativeCall AndroidAppHelper::OpenStorePage(const std::string& packageName) {
    return rf::PlatformSystem::Get().Android().OpenStorePage(packageName);
}

rf::NativeCall AndroidAppHelper::OpenOwnStorePage() {
    rf::NativeValue<std::string> own = rf::PlatformSystem::Get().Android().OwnPackageName();
    if (!own) return own;
    return OpenStorePage(own.value);
}

}  // namespace ringfall
