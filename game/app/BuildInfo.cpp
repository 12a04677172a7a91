/*
 * Reads the build record from a JSON resource on first use and answers questions about the app
 * from it. Get keeps the result in run state, and AppInfo goes through it, falling back to a
 * default record when there is none.
 */
#include "game/app/BuildInfo.h"

#include "engine/core/Log.h"
#include "engine/core/scene/Assets.h"
#include "engine/platform/PlatformSystem.h"
#include "game/common/RunState.h"
#include "game/common/TermTranslator.h"

namespace ringfall {

namespace {
// Two fields tell three cases apart: not tried yet, tried without a result, and read.
struct BuildInfoState {
    bool loaded = false;
    std::optional<BuildInfo> record;
};
}  // namespace

void BuildInfo::DescribeJson(JsonFields<BuildInfo>& f) {
    f.Field("platform", &BuildInfo::platform);
    f.Field("channel", &BuildInfo::channel);
    f.Field("appID", &BuildInfo::appID);
    f.Field("publisherID", &BuildInfo::publisherID);
    f.Field("buildCode", &BuildInfo::buildCode);
    f.Field("development", &BuildInfo::development);
}

const BuildInfo* BuildInfo::Get() {
    auto& state = RunState::Of<BuildInfoState>();
    if (!state.loaded) {
        // Marked first, so a resource that cannot be read is reported once, not on every call.
        state.loaded = true;
        auto text = rf::Resources::Load<rf::TextAsset>(ResourcePath);
        if (!text) {
            rf::Log::Warning(
                "[BuildInfo] No build information at resources path '{0}'; the "
                "defaults stand",
                ResourcePath);
        } else {
            try {
                // Assigned only once parsing has finished; an exception leaves the record empty,
                // so half-read data is never handed out.
                state.record = JsonHelper::Deserialize<BuildInfo>(text->text);
            } catch (const std::exception& e) {
                rf::Log::Error("[BuildInfo] '{0}' cannot be read: {1}", ResourcePath, e.what());
            }
        }
    }
    // Points into the run state; callers must not delete it.
    return state.record ? &*state.record : nullptr;
}

std::string BuildInfo::GetApplicationIdentifier() const {
    return rf::PlatformSystem::Get().Device().AppIdentifier();
}

std::string AppInfo::GetAppId() {
    const BuildInfo* info = BuildInfo::Get();
    return info ? info->appID : BuildInfo{}.appID;
}

std::string AppInfo::GetIOSStoreUrl() {
    // An app id of 12345 ends the address in "/app/id12345"; without a record it ends in
    // "/app/idunknow".
    return std::string(kIosStoreHost) + "/app/id" + GetAppId();
}

std::string AppInfo::GetAndroidStoreUrl() {
    const BuildInfo* info = BuildInfo::Get();
    // The identifier comes from the platform and not from the record's fields, so both branches
    // give the same value.
    std::string id =
        info ? info->GetApplicationIdentifier() : BuildInfo{}.GetApplicationIdentifier();
    return rf::Log::Format(rf::kStorePageLink, id);
}

std::string AppInfo::GetAppName() {
    return TermTranslator::Translate("AppName");
}

std::string AppInfo::GetAppShareTag() {
    return TermTranslator::Translate("AppShareTag");
}

}  // namespace ringfall
