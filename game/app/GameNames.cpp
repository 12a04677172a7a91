// The game's names, given to the engine at start-up (before main, so every program and test
// that links the game runs under them).
#include "engine/core/GameIdentity.h"
#include "game/native/messages/UNotificationCenter.h"

namespace ringfall {

namespace {

const bool namesGiven = [] {
    rf::GameIdentity names;
    names.name = "ringfall";
    names.organisation = "ringfall";
    names.application = "ringfall";
    names.dataDirVariable = "RINGFALL_DATA_DIR";
    names.cacheDirVariable = "RINGFALL_CACHE_DIR";
    names.nativeHubObject = UNotificationCenter::kObjectName;
    names.nativeHubMethod = KilnarMessageReceiver::kEntryName;
    names.environmentPrefix = "RINGFALL";
    names.appIdentifier = "com.ringfall.game";
    rf::SetGameIdentity(std::move(names));
    return true;
}();

}  // namespace

}  // namespace ringfall
