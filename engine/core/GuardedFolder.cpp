/*
 * Holds a folder as an open descriptor and performs each operation relative to it with the *at
 * system calls, so a path is not looked up again from the top once Open has walked it. Open
 * descends one part at a time, swapping the parent's descriptor for the child's, and the file
 * operations then accept a single plain name inside that folder. Failures of Open end up in the
 * error text with the descriptor at -1, while the other operations report through errno or an
 * empty result. Each object owns its descriptor, and moving hands it over.
 */
#include "engine/core/GuardedFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace rf {
namespace {

constexpr mode_t kFolderMode = 0777;  // narrowed by the umask, as the platform makes folders
// O_NOFOLLOW guards just the last part of a path, which is why Open passes one part per openat
// call.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A plain name: no separator, not "." or "..", not empty.
bool IsPlainName(std::string_view name) {
    // The NUL check matters because names go on as C strings: "a\0b" would otherwise act on "a".
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string ErrnoText(int error) {
    return std::strerror(error);
}

GuardedFolder::~GuardedFolder() {
    if (fd_ >= 0) ::close(fd_);
}

// Leaves -1 in the source, so its destructor does not close the descriptor that now belongs here.
GuardedFolder::GuardedFolder(GuardedFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

GuardedFolder& GuardedFolder::operator=(GuardedFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

GuardedFolder GuardedFolder::Open(const std::filesystem::path& root, std::string_view relative,
                                  bool make) {
    GuardedFolder folder;
    folder.path_ = root;
    // Takes the error as an argument because the close inside may change errno. By then path_
    // already includes the part that failed.
    auto fail = [&](std::string_view part, int error) {
        if (folder.fd_ >= 0) ::close(folder.fd_);
        folder.fd_ = -1;
        folder.error_ =
            error == ELOOP || error == ENOTDIR
                ? Log::Format("cannot open the folder {0}: \"{1}\" is a symbolic link or no folder",
                              folder.path_.string(), part)
                : Log::Format("cannot open the folder {0}: {1}", folder.path_.string(),
                              ErrnoText(error));
        // The lambda holds folder by reference, so the move must be explicit; the type cannot be
        // copied.
        return std::move(folder);
    };
    if (make) {
        std::error_code ec;
        // The error code is not examined: if the root is still missing, the open below fails and
        // reports it.
        std::filesystem::create_directories(root, ec);
    }
    folder.fd_ = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd_ < 0) return fail(root.string(), errno);

    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string part(relative.substr(start, end - start));
        // For "downloads/sub" the parts are [0,9) and [10,13), then start is 14 and the loop ends.
        // A leading or doubled slash yields an empty part, which is refused; one trailing slash is
        // accepted.
        start = end + 1;
        folder.path_ /= part;
        if (!IsPlainName(part)) return fail(part, EINVAL);
        int next = ::openat(folder.fd_, part.c_str(), kFolderFlags);
        if (next < 0 && errno == ENOENT && make) {
            // EEXIST means something took the name since the first openat. The second openat
            // applies the same flags, so a link there is still refused.
            if (::mkdirat(folder.fd_, part.c_str(), kFolderMode) != 0 && errno != EEXIST)
                return fail(part, errno);
            next = ::openat(folder.fd_, part.c_str(), kFolderFlags);
        }
        // The parent stays open until the child is, and on failure the lambda closes it.
        if (next < 0) return fail(part, errno);
        ::close(folder.fd_);
        folder.fd_ = next;
    }
    return folder;
}

GuardedFolder GuardedFolder::OpenParent(const ResolvedPath& resolved, bool make) {
    const std::string_view name = resolved.name;
    const std::size_t slash = name.rfind('/');
    // The name "a/b.bin" opens "a" below the root, and "b.bin" opens the root itself.
    return Open(resolved.root, slash == std::string_view::npos ? "" : name.substr(0, slash), make);
}

int GuardedFolder::OpenFile(std::string_view name, int flags, mode_t mode) const {
    if (fd_ < 0 || !IsPlainName(name)) {
        errno = fd_ < 0 ? EBADF : EINVAL;
        return -1;
    }
    // The string copy supplies the terminating NUL that a string_view may lack. The mode takes
    // effect only when the flags create a file.
    return ::openat(fd_, std::string(name).c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool GuardedFolder::Stat(std::string_view name, struct stat& info) const {
    if (fd_ < 0 || !IsPlainName(name)) {
        errno = fd_ < 0 ? EBADF : EINVAL;
        return false;
    }
    return ::fstatat(fd_, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool GuardedFolder::Rename(std::string_view from, const GuardedFolder& to,
                           std::string_view toName) const {
    if (fd_ < 0 || to.fd_ < 0 || !IsPlainName(from) || !IsPlainName(toName)) {
        errno = EINVAL;
        return false;
    }
    return ::renameat(fd_, std::string(from).c_str(), to.fd_, std::string(toName).c_str()) == 0;
}

bool GuardedFolder::MoveFile(std::string_view from, std::string_view to) const {
    struct stat before {};
    if (!Stat(from, before)) return false;
    // Refused before the rename, so a link or folder under `from` stays where it was.
    if (!S_ISREG(before.st_mode)) {
        errno = S_ISLNK(before.st_mode) ? ELOOP : EINVAL;
        return false;
    }
    if (!Rename(from, *this, to)) return false;
    struct stat after {};
    // Device and inode together identify a file, and a rename within a folder keeps both. A
    // mismatch shows that `from` or `to` was exchanged between the calls, so the name is removed
    // rather than left holding something unchecked.
    if (!Stat(to, after) || after.st_ino != before.st_ino || after.st_dev != before.st_dev) {
        Remove(to);
        errno = ELOOP;
        return false;
    }
    return true;
}

bool GuardedFolder::Remove(std::string_view name) const {
    if (fd_ < 0 || !IsPlainName(name)) {
        errno = EINVAL;
        return false;
    }
    // With flags 0 unlinkat does not remove directories, so a folder under this name gives false.
    return ::unlinkat(fd_, std::string(name).c_str(), 0) == 0 || errno == ENOENT;
}

std::string GuardedFolder::ReadText(std::string_view name, std::size_t maxBytes) const {
    int fd = OpenFile(name, O_RDONLY);
    if (fd < 0) return {};
    // The one extra byte reveals a file that is too long: with maxBytes 10, an 11-byte file fills
    // 11 and the result is empty, while a 10-byte file is returned whole.
    std::string text(maxBytes + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (filled > maxBytes) return {};
    text.resize(filled);
    return text;
}

bool GuardedFolder::WriteText(std::string_view name, std::string_view text) const {
    int fd = OpenFile(name, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return false;
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved because close and Remove can both overwrite errno before the caller reads it.
            const int error = errno;
            ::close(fd);
            Remove(name);
            errno = error;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    // The result of close counts too, since some file systems report a failed write only there.
    return ::close(fd) == 0;
}

std::vector<GuardedFolder::Entry> GuardedFolder::List() const {
    std::vector<Entry> entries;
    if (fd_ < 0) return entries;
    // The listing reads its own descriptor, so this one keeps its place.
    int listed = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return entries;
    DIR* dir = ::fdopendir(listed);
    // On success the stream owns the descriptor and closedir closes it; only on failure must it be
    // closed by hand.
    if (!dir) {
        ::close(listed);
        return entries;
    }
    while (dirent* d = ::readdir(dir)) {
        const std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // An entry that vanished after readdir returned it is left out.
        if (::fstatat(fd_, d->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        entries.push_back({std::string(name), S_ISREG(info.st_mode), S_ISLNK(info.st_mode)});
    }
    ::closedir(dir);
    return entries;
}

}  // namespace rf
