#pragma once
// Figures measured in a process of their own: the benchmark runs its own program again with a
// variable naming what to measure, and the child prints its figures on one line.

#include <fmt/format.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace rfbench {

/// The folder of the running program (where the other benchmark programs are built).
inline std::filesystem::path OwnFolder() {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::filesystem::path(self).parent_path() : std::filesystem::path();
}

/// Runs `command` (a shell line) and answers the numbers of the last line it printed; empty when
/// it failed or printed none.
inline std::vector<double> FiguresOf(const std::string& command) {
    FILE* child = popen(command.c_str(), "r");
    if (!child) return {};
    std::string last, line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, child)) {
        line = buffer;
        if (line.find_first_not_of(" \t\r\n") != std::string::npos) last = line;
    }
    if (pclose(child) != 0) return {};
    std::vector<double> out;
    std::istringstream in(last);
    for (double v; in >> v;) out.push_back(v);
    return out;
}

/// Runs this program again with `variable`=`what` (and `environment`, "NAME=value ..." lines for
/// the shell) and answers the figures it printed.
inline std::vector<double> FiguresOfSelf(const char* variable, const std::string& what,
                                         const std::string& environment = {}) {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    return FiguresOf(fmt::format("{} {}={} '{}'", environment, variable, what, self));
}

}  // namespace rfbench
