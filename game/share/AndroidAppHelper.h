#pragma once
// Installed apps and store pages through the Android side.

#include <string>

#include "engine/platform/NativeResult.h"

namespace ringfall {

/// Asks the Android side about installed packages and opens store pages.
class AndroidAppHelper {
public:
    /// True when an installed package has exactly this name (letter case counts). An empty name,
    /// or one that is no package name, is false without asking the Android side; a failed call
    /// is logged and answers false.
    static bool IsAppInstalled(const std::string& packageName);
    /// Opens the store page ("market://details?id=" and the name) of a package; a name that is no
    /// package name is refused.
    static rf::NativeCall OpenStorePage(const std::string& packageName);
    /// Opens the store page of the running app.
    static rf::NativeCall OpenOwnStorePage();
};

/// App facts for any platform; on this build they go to the Android side.
class AppHelper {
public:
    /// The same as AndroidAppHelper::IsAppInstalled.
    static bool IsAppInstalled(const std::string& packageName) {
        return AndroidAppHelper::IsAppInstalled(packageName);
    }
};

}  // namespace ringfall
