#pragma once
// Resident memory of the running process by mapping, from /proc/self/smaps: the heap, anonymous
// mappings (thread stacks, the allocator's arenas, the driver's buffers), the program itself,
// the GL driver's libraries and every other library.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace rfbench {

/// Resident KiB by group of mappings, and the whole.
struct ResidentByMapping {
    double heapKiB = 0;     ///< [heap]: the main allocator arena
    double anonKiB = 0;     ///< mappings with no file: other arenas, stacks, driver buffers
    double programKiB = 0;  ///< the program's own file
    double driverKiB = 0;   ///< the GL driver: dri module, LLVM, dispatch, presented image
    double libraryKiB = 0;  ///< every other file (libraries, fonts, locale data)
    double otherKiB = 0;    ///< [stack], [vdso] and the like
    double totalKiB = 0;
    std::map<std::string, double> byFileKiB;  ///< each file's resident KiB

    /// MiB of a KiB figure.
    static double MiB(double kib) { return kib / 1024.0; }
};

/// True for the files of the GL driver (the part a bare window with a context holds too).
inline bool IsDriverFile(const std::string& path) {
    for (const char* part :
         {"/dri/", "libLLVM", "libgallium", "libGLX", "libEGL", "libGL.so", "libglapi",
          "libGLdispatch", "libepoxy", "libdrm", "libgbm", "/SYSV"}) {
        if (path.find(part) != std::string::npos) return true;
    }
    return false;
}

/// Reads /proc/self/smaps into groups.
inline ResidentByMapping ReadResidentByMapping() {
    ResidentByMapping out;
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string program = n > 0 ? std::string(self, std::size_t(n)) : std::string();
    std::ifstream smaps("/proc/self/smaps");
    std::string line, name;
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        // A mapping's header: "start-end perms offset dev inode [path]".
        if (line.find('-') < line.find(' ') && line.find(':') > line.find(' ')) {
            std::size_t field = 0, pos = 0;
            while (field < 5 && pos != std::string::npos) {
                pos = line.find_first_not_of(' ', line.find(' ', pos));
                ++field;
            }
            name = pos == std::string::npos ? std::string() : line.substr(pos);
            continue;
        }
        double kib = 0;
        if (std::sscanf(line.c_str(), "Rss: %lf kB", &kib) != 1) continue;
        out.totalKiB += kib;
        if (name == "[heap]")
            out.heapKiB += kib;
        else if (name.empty())
            out.anonKiB += kib;
        else if (name[0] == '[')
            out.otherKiB += kib;
        else {
            out.byFileKiB[name] += kib;
            if (name == program)
                out.programKiB += kib;
            else if (IsDriverFile(name))
                out.driverKiB += kib;
            else
                out.libraryKiB += kib;
        }
    }
    return out;
}

/// Writes the groups and the largest files to `to`, one line each, in MiB.
inline void PrintResidentByMapping(const ResidentByMapping& r, std::FILE* to) {
    std::fprintf(
        to,
        "total %.1f heap %.1f anonymous %.1f program %.1f driver %.1f libraries %.1f other %.1f\n",
        r.MiB(r.totalKiB), r.MiB(r.heapKiB), r.MiB(r.anonKiB), r.MiB(r.programKiB),
        r.MiB(r.driverKiB), r.MiB(r.libraryKiB), r.MiB(r.otherKiB));
    std::vector<std::pair<double, std::string>> files;
    for (const auto& [file, kib] : r.byFileKiB) files.emplace_back(kib, file);
    std::sort(files.rbegin(), files.rend());
    for (const auto& [kib, file] : files)
        if (kib >= 256) std::fprintf(to, "  %7.1f %s\n", r.MiB(kib), file.c_str());
}

}  // namespace rfbench
