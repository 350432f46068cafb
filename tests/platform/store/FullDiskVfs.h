// A full disk without mounting one: an SQLite file layer over the usual one that refuses to
// let journals (-wal files) grow past a limit, answering as a full disk does. Writes within
// a journal's present size and truncating it go through, as on a real disk whose only room is
// what the journal already holds. Installed as the default layer while it lives.
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace hr::storetest {

// Puts a second SQLite file layer in front of the default one: the constructor copies the
// default's table, swaps in its own open, and registers the copy. Each file opened through it gets
// a small header followed by the usual layer's own file, and the header's method table forwards
// each call to that file. Only writes are judged first, against the static limit that all open
// files share. Since that state is static, one instance at a time is assumed, and connections
// opened through it must be closed before it is destroyed.
class FullDiskVfs {
  public:
    explicit FullDiskVfs(sqlite3_int64 journalLimit) {
        limit_ = journalLimit;
        // Must be looked up before registering below, or it would find our own layer and open
        // would call itself.
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "hr-full-disk";
        // SQLite allocates this many bytes per open file, so it has to cover our header and the
        // usual layer's part behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering a layer again is allowed; the 1 makes it the default once more.
        sqlite3_vfs_register(base_, 1);
    }
    // SQLite holds the address of vfs_, so a copy would not be the registered layer, yet its
    // destructor would still change the registration.
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    // The room journals may grow into; 0 lets no journal grow at all.
    static void setLimit(sqlite3_int64 bytes) { limit_ = bytes; }
    // Counts over the whole process: neither a new instance nor setLimit resets it, so a test
    // should compare before and after.
    static int refusals() { return refusals_; }

  private:
    // Our part of an open file, followed in memory by the usual layer's.
    struct File {
        // Has to come first: SQLite hands back a sqlite3_file*, which the callbacks cast to File*.
        sqlite3_file base;
        sqlite3_io_methods methods;
        bool journal;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        // Leaves pMethods null until the real open has succeeded, which tells SQLite there is
        // nothing to close.
        std::memset(f, 0, sizeof(File));
        const int rc = base_->xOpen(base_, name, f->real(), flags, outFlags);
        if (rc != SQLITE_OK || !f->real()->pMethods) return rc;
        // The copy keeps the real iVersion, by which SQLite decides whether the shared-memory and
        // fetch calls may be used.
        f->methods = *f->real()->pMethods;
        // SQLite passes a null name for temporary files, and a std::string must not be built from
        // one.
        f->journal = name && std::string(name).ends_with("-wal");
        passThrough(f->methods);
        f->base.pMethods = &f->methods;
        return rc;
    }

    // The lambdas capture nothing, since they must convert to plain C function pointers; what they
    // need comes from the File header or the statics.
    static void passThrough(sqlite3_io_methods& m) {
        // Every call goes to the usual layer's file; only a journal's growth is looked at.
        m.xClose = [](sqlite3_file* f) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xClose(self->real());
        };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xRead(self->real(), b, n, at);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            File* self = reinterpret_cast<File*>(f);
            sqlite3_int64 size = 0;
            self->real()->pMethods->xFileSize(self->real(), &size);
            // Both tests must hold to refuse. With limit_ 0 and a journal of 4152 bytes, 4096
            // bytes at 56 end at 4152 and pass, while 24 bytes at 4152 end at 4176 and get
            // SQLITE_FULL with nothing written.
            if (self->journal && at + n > size && at + n > limit_) {
                ++refusals_;
                return SQLITE_FULL;
            }
            return self->real()->pMethods->xWrite(self->real(), b, n, at);
        };
        // After a truncation the size in xWrite is smaller, so writing the same range again counts
        // as growth and is held to limit_.
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xTruncate(self->real(), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xSync(self->real(), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xFileSize(self->real(), size);
        };
        m.xLock = [](sqlite3_file* f, int l) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xLock(self->real(), l);
        };
        m.xUnlock = [](sqlite3_file* f, int l) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xUnlock(self->real(), l);
        };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xCheckReservedLock(self->real(), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xFileControl(self->real(), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xSectorSize(self->real());
        };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xDeviceCharacteristics(self->real());
        };
        // The shared-memory index is not held to limit_, as it does not grow through xWrite.
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xShmMap(self->real(), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xShmLock(self->real(), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) {
            File* self = reinterpret_cast<File*>(f);
            self->real()->pMethods->xShmBarrier(self->real());
        };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xShmUnmap(self->real(), deleteFlag);
        };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xFetch(self->real(), at, n, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            File* self = reinterpret_cast<File*>(f);
            return self->real()->pMethods->xUnfetch(self->real(), at, p);
        };
    }

    static inline sqlite3_vfs* base_ = nullptr;
    // Read at each write, so a change by setLimit also takes effect on journals already open.
    static inline sqlite3_int64 limit_ = 0;
    static inline int refusals_ = 0;
    sqlite3_vfs vfs_{};
};

} // namespace hr::storetest
