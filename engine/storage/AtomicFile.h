#pragma once
// Whole-file writes that a crash or a kill never leaves half done.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace rf {

class GuardedFolder;

/// The outcome of a file write: true when the file now holds the new bytes, else the reason it
/// failed (the target is then unchanged).
using FileWriteResult = Result<>;

/// Writes `bytes` to `path`: a temporary file in the same folder is written, flushed to disk and
/// renamed over the target, then the folder is flushed. Readers see the old file or the new one,
/// never a part. A file that is replaced keeps its permission bits (a private file stays
/// private); a new one gets 0644 less the umask. The folder must exist; callers resolve names
/// from outside through DataFolder.
FileWriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
/// The same without waiting for the disk: readers still see the old file or the new one, but a
/// crash of the machine soon after may leave the old one (or, on some file systems, an empty
/// one). For spare copies, written where waiting for the disk would hold the player up.
FileWriteResult WriteFileAtomicUnflushed(const std::filesystem::path& path, std::string_view bytes);
/// The same inside a folder opened by the guard, for a plain file name: no link is followed.
FileWriteResult WriteFileAtomic(const GuardedFolder& folder, std::string_view name,
                                std::string_view bytes);

}  // namespace rf
