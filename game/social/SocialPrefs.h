#pragma once
// The profile-scoped preferences the social layer keeps (identity, cached ranks).

#include <string>
#include <string_view>

namespace ringfall {

/// Profile-scoped preference keys: "<profile>:<key>".
class SocialPrefs {
public:
    /// The key scoped to the current profile.
    static std::string ScopedKey(std::string_view key);
    /// The text under the scoped key; empty when none.
    static std::string GetString(std::string_view key);
    /// Stores a text under the scoped key.
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace ringfall
