#pragma once
// What the fuzz targets share: headless engines on one temporary data folder, quiet logs, and a
// guard that lets the parsers' documented errors through while anything else still crashes the
// run.

#include <string_view>

#include "engine/core/Engine.h"

namespace rf::fuzz {

/// How the targets' engines run: headless, fixed frames, seed 1, a small screen, and one
/// temporary data folder for the whole process (made on first use; logs go nowhere).
EngineConfig Settings();

/// The process's engine, made on first use. It ends at exit among the statics, so it must hold
/// no object of the game by then (their destruction uses statics that may be gone): a target
/// that loads scenes empties it after every input (Engine::UnloadEverything).
Engine& SharedEngine();

/// The bytes as text.
inline std::string_view AsText(const unsigned char* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs a parse that may throw its own error types (every std::exception is a reported error,
/// not a crash: the engine catches them at its boundaries the same way).
template <class F>
void Guarded(F&& parse) {
    try {
        parse();
    } catch (const std::exception&) {
    }
}

}  // namespace rf::fuzz
