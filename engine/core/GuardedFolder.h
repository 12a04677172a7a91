#pragma once
// A folder under the data or cache folder, reached part by part without following a symbolic
// link, and the file operations inside it, which never follow one either. Every write below a
// game folder goes through it: a link planted anywhere below the root (dangling or not, pointing
// in or out) makes the operation fail instead of leading the write elsewhere.
//
//     rf::GuardedFolder folder = rf::GuardedFolder::Open(root, "downloads/sub", true);
//     if (!folder) return Fail(folder.Error());
//     int fd = folder.OpenFile("a.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataFolder.h"

namespace rf {

/// An open folder below a trusted root; movable, closes its descriptor when it goes.
class GuardedFolder {
public:
    /// One entry of List, as it stands (a link is reported as a link, never followed).
    struct Entry {
        std::string name;
        bool regular = false;  ///< A plain file.
        bool link = false;     ///< A symbolic link.
    };

    /// An unopened folder (false).
    GuardedFolder() = default;
    ~GuardedFolder();
    GuardedFolder(GuardedFolder&& other) noexcept;
    GuardedFolder& operator=(GuardedFolder&& other) noexcept;
    GuardedFolder(const GuardedFolder&) = delete;
    GuardedFolder& operator=(const GuardedFolder&) = delete;

    /// Opens root/relative, relative being "" (the root itself) or slash-separated plain names.
    /// The root is the game's own and may itself be reached through links; below it no part
    /// may be a link. With make, missing folders are made on the way.
    static GuardedFolder Open(const std::filesystem::path& root, std::string_view relative,
                              bool make);
    /// Opens the folder of a path the data folder's guard accepted (its root and name).
    static GuardedFolder OpenParent(const ResolvedPath& resolved, bool make);

    /// True when the folder is open.
    explicit operator bool() const { return fd_ >= 0; }
    /// Why Open failed; empty when it is open.
    const std::string& Error() const { return error_; }
    /// The folder's path as it was asked for (for messages).
    const std::filesystem::path& Path() const { return path_; }
    /// The descriptor of the folder (-1 when not open).
    int Fd() const { return fd_; }

    /// Opens a file directly inside the folder, never through a link: O_NOFOLLOW and O_CLOEXEC
    /// are added to flags. Returns the descriptor, or -1 with errno set (ELOOP for a link).
    int OpenFile(std::string_view name, int flags, mode_t mode = 0644) const;
    /// Lstat of an entry: false (errno set) when it is missing.
    bool Stat(std::string_view name, struct stat& info) const;
    /// Moves an entry of this folder to a name in another (or the same) open folder, replacing
    /// what stands there (a link there is replaced, not followed). False with errno set.
    bool Rename(std::string_view from, const GuardedFolder& to, std::string_view toName) const;
    /// Moves the plain file `from` onto `to` in this folder, replacing what stands there, and
    /// makes sure the name ends up holding that file: when `from` is a link, or was swapped for
    /// something else on the way, nothing is moved (or what arrived is removed again). False with
    /// errno set (ELOOP when a link stood in the way).
    bool MoveFile(std::string_view from, std::string_view to) const;
    /// Removes a file or a link (the link itself); false with errno set. A missing entry is no
    /// error.
    bool Remove(std::string_view name) const;
    /// The whole of a small file; empty when it is missing, a link, or longer than maxBytes.
    std::string ReadText(std::string_view name, std::size_t maxBytes) const;
    /// Replaces a small file's content (made when missing; not flushed to disk: for notes that
    /// cost nothing when lost). False with errno set; a half-written file is removed.
    bool WriteText(std::string_view name, std::string_view text) const;
    /// The entries of the folder, without "." and "..".
    std::vector<Entry> List() const;

private:
    int fd_ = -1;
    std::filesystem::path path_;
    std::string error_;
};

/// A readable text of errno for messages.
std::string ErrnoText(int error);

}  // namespace rf
