/*
 * Keeps one process-wide set of names in a function-local static, built with its defaults on first
 * use.
 */
#include "engine/core/GameIdentity.h"

namespace rf {

namespace {

GameIdentity& Current() {
    static GameIdentity identity;
    return identity;
}

}  // namespace

const GameIdentity& Game() {
    return Current();
}

void SetGameIdentity(GameIdentity identity) {
    Current() = std::move(identity);
}

}  // namespace rf
