#pragma once
// What a build was made for: platform, channel, app, publisher, build code. Read once per run from
// a JSON text resource.

#include <string>

#include "game/common/JsonHelper.h"

namespace ringfall {

/// The build information record; JSON keys are the member names.
struct BuildInfo {
    /// The text of an identifier the build does not name ("unknow", spelt so because readers
    /// of the build information rely on it).
    static constexpr const char* kUnknown = "unknow";
    /// Resources path of the build information text.
    static constexpr const char* ResourcePath = "velkproject_build_info_android";

    std::string platform = kUnknown;     ///< the platform the build is for
    std::string channel = kUnknown;      ///< the store or channel it ships through
    std::string appID = kUnknown;        ///< the app's id in its store
    std::string publisherID = kUnknown;  ///< the publisher's id
    std::string buildCode = "0";         ///< the build number
    bool development = false;            ///< a development build

    /// The record of this build, read on the first call; nullptr when the resource is missing
    /// (a warning, once) or unreadable (an error, once). Never read twice in a run.
    static const BuildInfo* Get();
    /// The platform's application identifier (the package name).
    std::string GetApplicationIdentifier() const;

    /// Its members under their JSON keys.
    static void DescribeJson(JsonFields<BuildInfo>& f);
};

/// Identifiers and texts of the app, taken from the build information.
class AppInfo {
public:
    /// Host of the iOS store's app pages.
    static constexpr const char* kIosStoreHost = "https://apps.apple.com";
    /// The app id of the build ("unknow" without build information).
    static std::string GetAppId();
    /// The app's page in the iOS store: host, "/app/id", app id.
    static std::string GetIOSStoreUrl();
    /// The app's page in the Android store, for the platform's application identifier.
    static std::string GetAndroidStoreUrl();
    /// The translated "AppName" term.
    static std::string GetAppName();
    /// The translated "AppShareTag" term.
    static std::string GetAppShareTag();
};

}  // namespace ringfall
