#pragma once
// The game's preferences, reached from anywhere through one installed store.

#include "engine/storage/PrefsStore.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rf {

/// Static access to the installed preferences store (an in-memory store until one is installed).
class Prefs {
public:
    /// The integer under key; fallback when absent or stored as another kind.
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    /// Stores an integer under key.
    static void SetInt(std::string_view key, int32_t value);
    /// The float under key; fallback when absent or stored as another kind.
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    /// Stores a float under key.
    static void SetFloat(std::string_view key, float value);
    /// The string under key; fallback when absent or stored as another kind.
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    /// Stores a string under key.
    static void SetString(std::string_view key, std::string_view value);
    /// True when some value is stored under key.
    static bool HasKey(std::string_view key);
    /// Removes the value under key.
    static void DeleteKey(std::string_view key);
    /// Removes every value.
    static void DeleteAll();
    /// Writes what changed now instead of at the end of the frame; false when the write failed.
    static bool Save();

    /// Makes store the one the facade uses (nullptr goes back to the in-memory store); returns
    /// the store used before. The caller keeps ownership.
    static PrefsStore* Install(PrefsStore* store);
    /// The store the facade uses now.
    static PrefsStore& Store();
};

/// A preferences store on a file in a fresh temporary folder, installed while it lives; the
/// folder goes when it ends. For tests.
class TemporaryPrefs {
public:
    TemporaryPrefs();
    ~TemporaryPrefs();
    TemporaryPrefs(const TemporaryPrefs&) = delete;
    TemporaryPrefs& operator=(const TemporaryPrefs&) = delete;

    /// The store.
    PrefsStore& Store() { return store_; }
    /// The temporary folder holding the store file.
    const std::filesystem::path& Folder() const { return folder_; }
    /// Closes and reopens the store file, as a restart of the game would.
    void Reopen();

private:
    std::filesystem::path folder_;
    PrefsStore store_;
    PrefsStore* previous_ = nullptr;
};

}  // namespace rf
