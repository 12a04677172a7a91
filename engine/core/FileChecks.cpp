/*
 * Tests a path with file status and access calls, opening and changing nothing, and answers with
 * the reason it fails or an empty string when it passes.
 */
#include "engine/core/FileChecks.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace rf {

std::string WhyNotReadableFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return "there is no such file";
    if (std::filesystem::is_directory(status)) return "it is a folder, not a file";
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    if (::access(path.c_str(), R_OK) != 0)
        return std::string("it cannot be read (") + std::strerror(errno) + ")";
    return {};
}

std::string WhyNotWritableFile(const std::filesystem::path& path) {
    if (path.empty()) return "no file is named";
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // The error code is not looked at here, because a file that does not exist yet is acceptable
    // as long as its folder can take it.
    if (std::filesystem::is_directory(status)) return "it is a folder, not a file";
    if (std::filesystem::exists(status)) {
        if (::access(path.c_str(), W_OK) != 0)
            return std::string("it cannot be written (") + std::strerror(errno) + ")";
        return {};
    }
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "out.png" has an empty parent path and lands in the current directory,
    // so that is the folder to test.
    if (folder.empty()) folder = ".";
    if (!std::filesystem::is_directory(folder, ec)) return "its folder does not exist";
    // Creating an entry in a folder takes search permission as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string("its folder cannot be written (") + std::strerror(errno) + ")";
    return {};
}

}  // namespace rf
