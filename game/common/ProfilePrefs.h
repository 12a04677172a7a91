#pragma once
// Profile-scoped preference keys: "<profile>:<key>", and typed access through them.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace ringfall {

/// The save profile: its name and the scoped-key builder.
class SaveProfile {
public:
    /// The profile name ("Default" when unset or empty).
    static std::string ProfileName();
    /// "{0}:{1}" of the profile name and the key, the key unchanged.
    static std::string ScopedKey(std::string_view key);
    /// The stored controller type (scoped "ControllerType", default 0).
    static int ControllerType();
    static void SetControllerType(int value);
};

/// Typed reads and writes of profile-scoped keys in the preferences store.
class ProfilePrefs {
public:
    static int GetInt(std::string_view key, int fallback);
    static void Set(std::string_view key, int value);
    static float GetFloat(std::string_view key, float fallback);
    static void Set(std::string_view key, float value);
    /// The stored text, or empty text when missing.
    static std::string GetString(std::string_view key);
    static void Set(std::string_view key, std::string_view value);
    static void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    /// True when the stored integer (or the default's 1/0) is greater than 0.
    static bool GetBool(std::string_view key, bool fallback);
    static void Set(std::string_view key, bool value);
    /// The stored tick text as a date-time; a missing key is tick 0. A text that does not read as
    /// ticks in range is treated as tick 0 with a warning, so one bad value cannot break callers.
    static rf::DateTime GetDateTime(std::string_view key);
    static void Set(std::string_view key, const rf::DateTime& value);
    /// Removes the scoped key.
    static void DeleteKey(std::string_view key);

    // Explicitly named forms of the writes, for readers who prefer them.
    static void SetInt(std::string_view key, int value) { Set(key, value); }
    static void SetFloat(std::string_view key, float value) { Set(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Set(key, value); }
    static void SetBool(std::string_view key, bool value) { Set(key, value); }
    static void SetDateTime(std::string_view key, const rf::DateTime& value) { Set(key, value); }
};

}  // namespace ringfall
