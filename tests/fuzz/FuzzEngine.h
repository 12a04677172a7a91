#pragma once
// What the fuzz targets share: one headless engine per process, quiet logs, and a guard that
// lets the parsers' documented errors through while anything else still crashes the run.

#include <string_view>

#include "engine/core/Engine.h"

namespace rf::fuzz {

/// The process's headless engine with a temporary data folder, made on first use.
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
