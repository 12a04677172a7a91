#pragma once
// Copies a database's write-ahead log into the database file on a thread of its own, after
// each commit, so that the file holds every commit without the writer waiting for the disk.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace rf {

/// A second connection to a database in write-ahead-log mode that checkpoints it when woken.
/// The writer's commits never wait for it; closing the writer's connection then finds the log
/// copied already, and removes it without flushing anything to disk.
class LogCheckpointer {
public:
    /// Opens the connection and starts the thread; Running() is false when either fails.
    explicit LogCheckpointer(const std::filesystem::path& file);
    /// Finishes a checkpoint under way (one only asked for is left to the writer's close),
    /// then stops the thread and closes the connection.
    ~LogCheckpointer();
    LogCheckpointer(const LogCheckpointer&) = delete;
    LogCheckpointer& operator=(const LogCheckpointer&) = delete;

    /// True while the thread runs.
    bool Running() const { return thread_.joinable(); }
    /// Asks for a checkpoint (after a commit); asks made while one runs make one more. A pass
    /// that leaves part of the log is tried again a few times, a tenth of a second apart.
    void Wake();
    /// Checkpoints done so far that copied the whole log (for tests).
    int Completed() const;

private:
    void Run();

    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool asked_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    std::thread thread_;
};

}  // namespace rf
