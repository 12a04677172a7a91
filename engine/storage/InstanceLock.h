#pragma once
// One running instance per data folder: an exclusive advisory lock on a file beside the store,
// held for the whole run. The system lets it go when the process ends, however it ends, so a
// crash or a kill never leaves a folder locked.

#include <filesystem>
#include <string>

namespace rf {

/// An exclusive advisory lock on one file, held while the object lives.
class InstanceLock {
public:
    /// What Acquire found.
    enum class Result {
        Acquired,       ///< this process holds the lock
        HeldElsewhere,  ///< another process holds it
        Unavailable,    ///< the lock file cannot be opened or locked here (see Error)
    };

    InstanceLock() = default;
    /// Lets the lock go.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// Takes the lock on file, made when missing, without waiting; lets an earlier one go.
    Result Acquire(const std::filesystem::path& file);
    /// Lets the lock go; nothing when none is held.
    void Release();
    /// True while the lock is held.
    bool Held() const { return fd_ >= 0; }
    /// Why the last Acquire did not take the lock.
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace rf
