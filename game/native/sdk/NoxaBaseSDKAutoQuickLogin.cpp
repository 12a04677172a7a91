/*
 * Logs the user in through the SDK facade when focus returns, provided the SDK is ready and nobody
 * is logged in.
 */
#include "game/native/sdk/NoxaBaseSDKAutoQuickLogin.h"

#include "engine/core/scene/FieldTraits.h"
#include "game/native/sdk/NoxaBaseSDK.h"

namespace ringfall {

RF_COMPONENT(NoxaBaseSDKAutoQuickLogin) {
    t.Field("quickLoginEnabled", &NoxaBaseSDKAutoQuickLogin::quickLoginEnabled);
}

void NoxaBaseSDKAutoQuickLogin::TryQuickLoginNoxaBaseSDK() {
    NoxaBaseSDK& sdk = NoxaBaseSDK::Instance();
    // The null platform answers false here, so with it the attempt ends at this line.
    if (!sdk.IsSDKInited()) return;
    if (sdk.IsLogined()) return;
    sdk.QuickLogin();
}

void NoxaBaseSDKAutoQuickLogin::OnApplicationFocus(bool focused) {
    if (focused && quickLoginEnabled) TryQuickLoginNoxaBaseSDK();
}

}  // namespace ringfall
