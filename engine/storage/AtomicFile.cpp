#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace rf {
namespace {

std::string Errno(std::string_view what, const std::filesystem::path& path) {
    return Log::Format("{0} {1}: {2}", what, path.string(), std::strerror(errno));
}

// A name no other writer in this process or another one picks at the same moment.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of '+' from a literal.
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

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

}  // namespace

FileWriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty() || !path.has_filename()) return {"no file name to write"};
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::filesystem::path temporary = TemporaryBeside(path);

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return {Errno("cannot create", temporary)};
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    std::string why = written ? std::string() : Errno("cannot write", temporary);
    if (::close(fd) != 0 && written) {
        written = false;
        why = Errno("cannot close", temporary);
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return {why};
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        why = Errno("cannot replace", path);
        ::unlink(temporary.c_str());
        return {why};
    }
    // The rename is durable only once the folder's entry is on disk.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace rf
