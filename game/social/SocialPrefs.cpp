#include "game/social/SocialPrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace ringfall {

// Until the gameplay's profile keys are in: the one profile is "Default".
std::string SocialPrefs::ScopedKey(std::string_view key) {
    return rf::Log::Format("{0}:{1}", "Default", key);
}

std::string SocialPrefs::GetString(std::string_view key) {
    return rf::Prefs::GetString(ScopedKey(key));
}

void SocialPrefs::SetString(std::string_view key, std::string_view value) {
    rf::Prefs::SetString(ScopedKey(key), value);
}

}  // namespace ringfall
