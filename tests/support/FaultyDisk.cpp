/*
 * Puts a SQLite file system of its own in front of the default one and makes chosen calls fail on
 * demand. Open wraps each real file in a larger object whose method table points at the functions
 * here; these pass the call on to the real file, after asking Failing first where a fault can
 * strike. SQLite calls them as plain functions, so the fault, the count and both file system
 * records are globals and one FaultyDisk can live at a time. Connections have to be closed before
 * it goes, since deleting, opening and looking up files go through the real file system pointer
 * that the destructor clears.
 */
#include "support/FaultyDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace rf::test {
namespace {

// Atomic, because a test may set the fault or read the count while other threads are inside
// SQLite.
std::atomic<FaultyDisk::Fault> fault{FaultyDisk::Fault::None};
std::atomic<int> failures{0};
// Null while no FaultyDisk lives; the constructor relies on that to refuse a second one.
sqlite3_vfs* real = nullptr;
// SQLite keeps the address of a registered file system rather than a copy, so this needs static
// storage.
sqlite3_vfs faulty{};

// A file of the faulty disk: its own methods in front of the real file, which follows it.
struct FaultyFile {
    // Has to stay the first member: SQLite hands back a pointer to it, which Of casts to the whole
    // object.
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* Of(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file);
}

// Asking counts as a failure when the fault matches, so call it once per operation and only where
// the caller then returns an error.
bool Failing(FaultyDisk::Fault which) {
    if (fault.load() != which) return false;
    ++failures;
    return true;
}

int Close(sqlite3_file* f) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xClose(r);
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (Failing(FaultyDisk::Fault::ReadError)) return SQLITE_IOERR_READ;
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xRead(r, out, amount, offset);
}
int Write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    // The real file is left untouched, so a failed write does not leave part of its data behind.
    if (Failing(FaultyDisk::Fault::Full)) return SQLITE_FULL;
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xWrite(r, in, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xTruncate(r, size);
}
int Sync(sqlite3_file* f, int flags) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xSync(r, flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xFileSize(r, size);
}
int Lock(sqlite3_file* f, int level) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xLock(r, level);
}
int Unlock(sqlite3_file* f, int level) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xUnlock(r, level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xCheckReservedLock(r, out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xFileControl(r, op, arg);
}
int SectorSize(sqlite3_file* f) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xSectorSize(r);
}
int DeviceCharacteristics(sqlite3_file* f) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xDeviceCharacteristics(r);
}
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    // A full disk fails where the index must grow, as the real one does when it writes the pages.
    if (extend && Failing(FaultyDisk::Fault::Full)) return SQLITE_IOERR_SHMSIZE;
    // Applies whether or not the index has to grow, unlike the full disk above, which lets
    // existing pages be mapped.
    if (Failing(FaultyDisk::Fault::OutOfMemory)) return SQLITE_NOMEM;
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xShmMap(r, page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xShmLock(r, offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    sqlite3_file* r = Of(f)->Real();
    r->pMethods->xShmBarrier(r);
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    sqlite3_file* r = Of(f)->Real();
    return r->pMethods->xShmUnmap(r, deleteFlag);
}

// Version 2: the real file's memory-mapped reads (version 3) are left out.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

// SQLite closes a file whose method table is set, even when opening it failed. The table is
// therefore cleared first and set only if the real file got one, whatever rc says; otherwise the
// real file would leak or Close would call through a null table.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyFile* own = Of(file);
    own->base.pMethods = nullptr;
    int rc = real->xOpen(real, name, own->Real(), flags, outFlags);
    if (own->Real()->pMethods != nullptr) own->base.pMethods = &kMethods;
    return rc;
}
// Like the functions after it, passes on the real file system instead of the one SQLite gave,
// because the real one expects its own record as the first argument.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return real->xRandomness(real, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return real->xSleep(real, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return real->xCurrentTime(real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return real->xGetLastError(real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return real->xCurrentTimeInt64(real, out);
}

}  // namespace

FaultyDisk::FaultyDisk() {
    // Throws before touching the globals, and a constructor that throws gets no destructor call,
    // so the first disk keeps working.
    if (real != nullptr) throw std::logic_error("one faulty disk at a time");
    // Looks up the default before registering the new one; the other way round it would find
    // itself and every call would recurse.
    real = sqlite3_vfs_find(nullptr);
    faulty = sqlite3_vfs{};
    faulty.iVersion = 2;
    // SQLite allocates this many bytes per file, so it has to cover both parts: if the real file
    // system wanted 120 bytes and FaultyFile took 8, it would ask for 128.
    faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
    faulty.mxPathname = real->mxPathname;
    faulty.zName = "faulty-disk";
    faulty.xOpen = Open;
    faulty.xDelete = Delete;
    faulty.xAccess = Access;
    faulty.xFullPathname = FullPathname;
    faulty.xDlOpen = nullptr;
    faulty.xRandomness = Randomness;
    faulty.xSleep = Sleep;
    faulty.xCurrentTime = CurrentTime;
    faulty.xGetLastError = GetLastError;
    faulty.xCurrentTimeInt64 = CurrentTimeInt64;
    // The globals outlive each disk, so the fault and count of an earlier one are cleared before
    // SQLite can call in.
    fault = Fault::None;
    failures = 0;
    sqlite3_vfs_register(&faulty, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&faulty);
    // The real file system never left SQLite's list; registering it again only makes it the
    // default.
    sqlite3_vfs_register(real, 1);
    real = nullptr;
}

void FaultyDisk::Set(Fault which) {
    // Files already open are affected too, since the fault is looked up at each call. The failure
    // count carries on.
    fault = which;
}

int FaultyDisk::Failures() const {
    return failures;
}

}  // namespace rf::test
