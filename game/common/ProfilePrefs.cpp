/*
 * Keeps typed preferences apart for each profile by putting the profile name in front of the key
 * before it reaches rf::Prefs. Reads, writes and deletions build their key through ScopedKey,
 * which asks ProfileName anew on each call, so entries follow whatever name is stored at that
 * moment. Booleans are kept as the integers 1 and 0 and date-times as tick text, so they share
 * their stored form with the int and string accessors.
 */
#include "game/common/ProfilePrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace ringfall {

namespace {
constexpr const char* kDefaultProfile = "Default";
constexpr const char* kControllerTypeKey = "ControllerType";

// A function-local static is built on first use, so a call made during another source file's
// static initialisation still finds a constructed string.
std::string& ProfileNameStore() {
    static std::string name = kDefaultProfile;
    return name;
}
}  // namespace

std::string SaveProfile::ProfileName() {
    const std::string& n = ProfileNameStore();
    // Without this substitution an empty name would give keys such as ":ControllerType", apart
    // from those of the default profile.
    return n.empty() ? std::string(kDefaultProfile) : n;
}

std::string SaveProfile::ScopedKey(std::string_view key) {
    return rf::Log::Format("{0}:{1}", ProfileName(), key);
}

int SaveProfile::ControllerType() {
    return rf::Prefs::GetInt(ScopedKey(kControllerTypeKey), 0);
}
void SaveProfile::SetControllerType(int value) {
    rf::Prefs::SetInt(ScopedKey(kControllerTypeKey), value);
}

int ProfilePrefs::GetInt(std::string_view key, int fallback) {
    return rf::Prefs::GetInt(SaveProfile::ScopedKey(key), fallback);
}
void ProfilePrefs::Set(std::string_view key, int value) {
    rf::Prefs::SetInt(SaveProfile::ScopedKey(key), value);
}
float ProfilePrefs::GetFloat(std::string_view key, float fallback) {
    return rf::Prefs::GetFloat(SaveProfile::ScopedKey(key), fallback);
}
void ProfilePrefs::Set(std::string_view key, float value) {
    rf::Prefs::SetFloat(SaveProfile::ScopedKey(key), value);
}
std::string ProfilePrefs::GetString(std::string_view key) {
    return rf::Prefs::GetString(SaveProfile::ScopedKey(key), "");
}
void ProfilePrefs::Set(std::string_view key, std::string_view value) {
    rf::Prefs::SetString(SaveProfile::ScopedKey(key), value);
}
bool ProfilePrefs::GetBool(std::string_view key, bool fallback) {
    return GetInt(key, fallback ? 1 : 0) > 0;
}
void ProfilePrefs::Set(std::string_view key, bool value) {
    // The conditional yields an int and so selects the int overload; passing the bool itself would
    // call this function again without end.
    Set(key, value ? 1 : 0);
}

rf::DateTime ProfilePrefs::GetDateTime(std::string_view key) {
    // The default "0" is itself tick text, so a missing key gives tick 0 without the warning
    // below.
    std::string text = rf::Prefs::GetString(SaveProfile::ScopedKey(key), "0");
    if (auto dt = rf::DateTime::ParseTicks(text)) return *dt;
    rf::Log::Warning("Stored date '{0}' under '{1}' does not read as ticks; using 0", text,
                     SaveProfile::ScopedKey(key));
    return rf::DateTime{0};
}

void ProfilePrefs::Set(std::string_view key, const rf::DateTime& value) {
    rf::Prefs::SetString(SaveProfile::ScopedKey(key), value.TicksText());
}

void ProfilePrefs::DeleteKey(std::string_view key) {
    rf::Prefs::DeleteKey(SaveProfile::ScopedKey(key));
}

}  // namespace ringfall
