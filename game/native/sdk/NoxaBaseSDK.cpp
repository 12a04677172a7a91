/*
 * Builds the null platform and the facade on first use; the facade's constructor fetches the null
 * platform, so that one is complete first.
 */
#include "game/native/sdk/NoxaBaseSDK.h"

#include "engine/core/Log.h"

namespace ringfall {

NoxaBaseSDKNullPlatform& NoxaBaseSDKNullPlatform::Instance() {
    static NoxaBaseSDKNullPlatform instance;
    return instance;
}

void NoxaBaseSDKPlaceholderPlatform::Say() const {
    rf::Log::Info(line_);
}

NoxaBaseSDK& NoxaBaseSDK::Instance() {
    static NoxaBaseSDK instance;
    return instance;
}

bool NoxaBaseSDK::IsSunset() {
    rf::Log::Info(kSunsetText);
    return true;
}

void NoxaBaseSDK::StartSDK() {
    // IsSunset logs and always answers true, so the forwarding below is not reached.
    if (IsSunset()) return;
    platform_->StartSDK();
}

}  // namespace ringfall
