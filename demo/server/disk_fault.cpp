/*
 * Puts a layer between SQLite and the system's default VFS that can make file writes fail on
 * demand. Installing it copies the default VFS, swaps in its own open and becomes the new default;
 * open then gives a file a method table that forwards to the base file stored behind it. Only the
 * write forwarder looks at the shared flag first. Connections opened before the installation keep
 * the base VFS, while the flag may change at any time.
 */
#include "demo/server/disk_fault.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<bool> diskFull{false};
sqlite3_vfs* base = nullptr;
sqlite3_vfs faulty;

// A file of the base system followed by its own state, in the room SQLite gives each file.
struct FaultyFile {
    // Has to stay the first member: SQLite's pointer to it is cast to FaultyFile, and real() takes
    // the bytes right after the struct.
    sqlite3_file file;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* of(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }

int fileClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fileRead(sqlite3_file* f, void* to, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), to, n, at); }
int fileWrite(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
    // Refused before the base sees it, so no byte of this write reaches the file.
    if (diskFull.load())
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), from, n, at);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int fileSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int fileLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int fileReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int fileSector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fileCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** at) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, at);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fileShmUnmap(sqlite3_file* f, int drop) { return real(f)->pMethods->xShmUnmap(real(f), drop); }
int fileFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
    return real(f)->pMethods->xFetch(real(f), at, n, p);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

const sqlite3_io_methods kMethods = {
    3,           fileClose,  fileRead,     fileWrite,    fileTruncate,  fileSync,
    fileSize,    fileLock,   fileUnlock,   fileReserved, fileControl,   fileSector,
    fileCharacteristics,     fileShmMap,   fileShmLock,  fileShmBarrier, fileShmUnmap,
    fileFetch,   fileUnfetch};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    // SQLite calls xClose on a file whose pMethods is set even when its open failed, so this stays
    // null until the base has opened its own.
    f->pMethods = nullptr;
    const int rc = base->xOpen(base, name, real(f), flags, outFlags);
    if (rc == SQLITE_OK && real(f)->pMethods)
        f->pMethods = &kMethods;
    return rc;
}

} // namespace

void installDiskFault() {
    // A second run would find this layer as the default and make it its own base, and open would
    // then call itself without end.
    if (base)
        return;
    base = sqlite3_vfs_find(nullptr);
    faulty = *base;
    faulty.zName = "velmor-disk-fault";
    // Room for both: if the base asks for 120 bytes and FaultyFile takes 8, SQLite allocates 128
    // and the base's state starts at byte 8.
    faulty.szOsFile = int(sizeof(FaultyFile)) + base->szOsFile;
    faulty.xOpen = open;
    sqlite3_vfs_register(&faulty, 1);
}

void setDiskFull(bool full) { diskFull.store(full); }
