/*
 * Hands the recipient and subject unchanged to the platform system's Android side and returns its
 * answer directly.
 */
#include "game/app/EmailIntentHelper.h"

#include "engine/platform/PlatformSystem.h"

namespace ringfall {

rf::NativeCall EmailIntentHelper::ComposeEmail(const std::string& recipient,
                                               const std::string& subject) {
    return rf::PlatformSystem::Get().Android().ComposeEmail(recipient, subject);
}

}  // namespace ringfall
