#pragma once
// Checks of files named by settings, made before anything is read or written, so that a run
// can refuse a path it could not use while it starts.

#include <filesystem>
#include <string>

namespace rf {

/// Why the path is no regular file this process can read ("" when it is): it does not exist,
/// is a folder or another kind of file, or may not be read.
std::string WhyNotReadableFile(const std::filesystem::path& path);

/// Why a file cannot be written at the path ("" when it can): the path is a folder, a folder on
/// the way is missing, or writing is not allowed.
std::string WhyNotWritableFile(const std::filesystem::path& path);

}  // namespace rf
