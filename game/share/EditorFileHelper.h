#pragma once
// File helpers for tools: finding a file in the data folder and copying folders.

#include <filesystem>
#include <string>
#include <string_view>

namespace ringfall {

/// Static file helpers below the data folder. Symbolic links are never followed.
class EditorFileHelper {
public:
    /// Looks in the data folder, then in each of its direct subfolders (by name), for a file whose
    /// name matches the pattern ('*' any run of characters, '?' one character); true with the
    /// path of the first match (by name) of the first folder that has one. A pattern holding '/',
    /// '\' or ".." is refused with a warning.
    static bool FindFileInDataFolders(std::string_view pattern, std::string& outPath);
    /// Copies the source folder's contents into the destination folder, recursively, overwriting
    /// files of the same name; with skipMeta, files ending ".meta" (any letter case) are left
    /// out. A missing source copies nothing. A destination that is the source or lies inside it
    /// is refused, and symbolic links are skipped; both answer false with a warning. A missing
    /// destination or a file that cannot be copied throws std::filesystem::filesystem_error.
    static bool CopyDirectory(const std::filesystem::path& source,
                              const std::filesystem::path& destination, bool skipMeta);
    /// True when a file name matches a '*' and '?' pattern (letter case counts).
    static bool NameMatches(std::string_view name, std::string_view pattern);
};

}  // namespace ringfall
