#pragma once
// The command line of the executable.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace rf {

/// Result of reading the command line: a configuration, or a message and an exit status.
struct CommandLine {
    EngineConfig config;
    bool exitNow = false;
    int exitStatus = 0;
    std::string message;
};

/// Reads the flags; unknown flags and bad values give a message and status 2.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
/// The --help text.
std::string UsageText();
/// Runs the program: parse the flags, make the engine, load the first scene, run the loop.
int RunMain(int argc, char** argv);

}  // namespace rf
