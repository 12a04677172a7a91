#pragma once
// The names by which the engine speaks of the game running on it. The game sets them once at
// start-up (before the engine is made); until then neutral names stand.

#include <string>

namespace rf {

/// The game's names as the engine uses them.
struct GameIdentity {
    /// Program name in messages, --help, the window title and the web user agent.
    std::string name = "game";
    std::string organisation = "game";                ///< organisation of the per-user data folder
    std::string application = "game";                 ///< application of the per-user data folder
    std::string dataDirVariable = "GAME_DATA_DIR";    ///< environment variable for the data folder
    std::string cacheDirVariable = "GAME_CACHE_DIR";  ///< environment variable for the cache folder
    std::string nativeHubObject = "NativeHub";        ///< object the native sides send messages to
    std::string nativeHubMethod = "OnNativeMessage";  ///< operation of that object they call
    /// Start of the names of the platform's environment variables (GAME_LANGUAGE and so on).
    std::string environmentPrefix = "GAME";
    /// The desktop app identifier, unless a setting gives another.
    std::string appIdentifier = "com.example.game";
};

/// The names in force.
const GameIdentity& Game();
/// Sets the names; the game calls this at start-up.
void SetGameIdentity(GameIdentity identity);

}  // namespace rf
