#pragma once
// A disk that fails on purpose, for SQLite: while it lives it is SQLite's default file system (a
// thin layer over the real one), and while a fault is set the calls that fault touches answer as
// a full disk, a failing device or a machine out of memory would.
//
//     test::FaultyDisk disk;
//     disk.Set(test::FaultyDisk::Fault::Full);
//     store.Open(file);  // every write and every shared-memory index fails as on a full disk

namespace rf::test {

/// SQLite's default file system, with faults on demand.
class FaultyDisk {
public:
    /// What fails while it is set.
    enum class Fault {
        None,         ///< nothing: the real file system
        Full,         ///< writes and new shared-memory indexes fail as on a full disk
        ReadError,    ///< every read fails with an I/O error
        OutOfMemory,  ///< mapping a shared-memory index fails for want of memory
    };

    /// Becomes SQLite's default file system.
    FaultyDisk();
    /// Gives the default back to the file system that had it.
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    /// Sets the fault of the calls from now on.
    void Set(Fault fault);
    /// Calls that failed because of a fault, since it was made.
    int Failures() const;
};

}  // namespace rf::test
