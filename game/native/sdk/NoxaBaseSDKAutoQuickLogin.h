#pragma once
// Tries the in-house SDK's quick login at start-up and whenever the game regains focus.

#include "engine/core/Component.h"

namespace ringfall {

/// Lives on the delegate's persistent object once the main game scene has loaded; a regain of
/// focus tries the quick login while quickLoginEnabled is on.
class NoxaBaseSDKAutoQuickLogin : public rf::Component {
public:
    bool quickLoginEnabled = true;  ///< off: regaining focus tries nothing

    /// Quick login when the SDK is initialised and nobody is logged in; else nothing.
    static void TryQuickLoginNoxaBaseSDK();

    void OnApplicationFocus(bool focused) override;
};

}  // namespace ringfall
