/*
 * Replaces whole files by writing a hidden temporary file beside the target and renaming it over
 * the target. The two path overloads open the parent folder in WriteAtPath, while the guarded one
 * uses a folder that is already open; both then meet in WriteIn. There every step works relative
 * to the folder's descriptor, and a failure before or at the rename removes the temporary file.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/GuardedFolder.h"
#include "engine/core/Log.h"

namespace rf {
namespace {

constexpr mode_t kNewFileMode = 0644;

// Reads errno, so it must run straight after the failing call, before another system call can
// overwrite it.
std::string Errno(std::string_view what, const std::filesystem::path& path) {
    return Log::Format("{0} {1}: {2}", what, path.string(), std::strerror(errno));
}

// A name no other writer in this process or another one picks at the same moment.
std::string TemporaryName(std::string_view name) {
    // The process id separates processes and the counter separates calls within one: the third
    // call in process 42 for "a.db" gives ".a.db.tmp-42-2".
    static std::atomic<unsigned> counter{0};
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of '+' from a literal.
    std::string temporary = ".";
    temporary += name;
    temporary += ".tmp-";
    temporary += std::to_string(::getpid());
    temporary += '-';
    temporary += std::to_string(counter.fetch_add(1));
    return temporary;
}

// One write may take only part of the bytes, so the loop drops what was taken and goes on with the
// rest. A call interrupted by a signal is repeated; empty input succeeds at once.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The write itself, relative to an open folder: nothing below it is reached through a link.
FileWriteResult WriteIn(int dir, const std::filesystem::path& folder, const std::string& name,
                        std::string_view bytes, bool flush = true) {
    const std::filesystem::path path = folder / name;
    const std::string temporary = TemporaryName(name);
    const std::filesystem::path shownTemporary = folder / temporary;

    // The file it replaces keeps its permissions; a link there is replaced, not followed.
    struct stat old {};
    // old is filled in only when fstatat succeeds, so its mode may be used only when this is true.
    const bool replaces =
        ::fstatat(dir, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);

    // O_EXCL makes the call fail if the name already exists, so another file is never opened and
    // overwritten.
    int fd = ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      kNewFileMode);
    if (fd < 0) return Fail(Errno("cannot create", shownTemporary));
    // The mode is set before any byte is written, so private content never sits under wider
    // permissions. fchmod is used because the mode given to openat is reduced by the umask; the
    // mask 07777 drops the file type bits. The chain stops at the first failure, which leaves that
    // step's errno for the message.
    bool written = (!replaces || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
                   (!flush || ::fsync(fd) == 0);
    std::string why = written ? std::string() : Errno("cannot write", shownTemporary);
    // close can report a late write error, so it counts as a failure too, but an earlier reason is
    // kept.
    if (::close(fd) != 0 && written) {
        written = false;
        why = Errno("cannot close", shownTemporary);
    }
    if (!written) {
        ::unlinkat(dir, temporary.c_str(), 0);
        return Fail(why);
    }
    if (::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
        // The message is built before unlinkat, which may change errno.
        why = Errno("cannot replace", path);
        ::unlinkat(dir, temporary.c_str(), 0);
        return Fail(why);
    }
    // The rename is durable only once the folder's entry is on disk.
    if (flush) ::fsync(dir);
    return {};
}

FileWriteResult WriteAtPath(const std::filesystem::path& path, std::string_view bytes, bool flush) {
    // A path such as "saves/" ends in a separator and has no file name, so it is refused here.
    if (path.empty() || !path.has_filename()) return Fail("no file name to write");
    // A bare name such as "a.txt" has an empty parent, which open would reject; "." stands for the
    // current folder.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Fail(Errno("cannot open the folder", folder));
    FileWriteResult result = WriteIn(dir, folder, path.filename().string(), bytes, flush);
    ::close(dir);
    return result;
}

}  // namespace

FileWriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    return WriteAtPath(path, bytes, true);
}

FileWriteResult WriteFileAtomicUnflushed(const std::filesystem::path& path,
                                         std::string_view bytes) {
    return WriteAtPath(path, bytes, false);
}

FileWriteResult WriteFileAtomic(const GuardedFolder& folder, std::string_view name,
                                std::string_view bytes) {
    if (!folder) return Fail(folder.Error().empty() ? "the folder is not open" : folder.Error());
    // A separator or a dot name could lead out of the folder, since openat and renameat resolve
    // names like any other relative path.
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return Fail(Log::Format("\"{0}\" is no plain file name", name));
    return WriteIn(folder.Fd(), folder.Path(), std::string(name), bytes);
}

}  // namespace rf
