/*
 * Puts a layer between SQLite and the system's file access that can refuse writes on demand. Each
 * opened file is paired with the real one behind it. Reads and locks go straight through, while
 * writes and syncs first consult the failure code; growth uses up the room left, and truncating or
 * deleting refills it. These settings are globals shared by all files. Only one FailingDisk may
 * live at a time: a second would find the shim as the default and forward to itself.
 */
#include "tests/support/FailingDisk.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <sys/stat.h>

namespace testsupport {

namespace {

// A file of the failing disk: our methods in front, the real file behind.
struct ShimFile {
    // Must stay first: SQLite sees only the sqlite3_file at the front, and the casts rely on both
    // having the same address.
    sqlite3_file base;
    // Lies in the same block of memory, right behind this struct, so it is not freed separately.
    sqlite3_file* real;
    sqlite3_int64 size;
    bool deleteOnClose;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
int g_failure = SQLITE_OK;
// Differs from 0, which means a disk with no room left.
constexpr sqlite3_int64 kUnlimited = -1;
sqlite3_int64 g_room = kUnlimited;
QByteArray g_readOnly; // the canonical path of the file that opens read-only

ShimFile* shimOf(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file);
}

void giveRoomBack(sqlite3_int64 bytes)
{
    if (g_room != kUnlimited)
        g_room += bytes;
}

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file)->real;
}

int shimClose(sqlite3_file* f)
{
    // A file deleted on closing is removed by the real close, not through shimDelete, so its room
    // comes back here.
    if (shimOf(f)->deleteOnClose)
        giveRoomBack(shimOf(f)->size);
    sqlite3_file* real = realOf(f);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int shimRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (g_failure != SQLITE_OK)
        return g_failure;
    ShimFile* shim = shimOf(f);
    // Only bytes past the counted end use room: with 4096 counted, writing 4096 at offset 4096
    // grows the file by 4096, and at offset 0 by nothing.
    const sqlite3_int64 growth = offset + amount - shim->size;
    if (growth > 0) {
        // Refused whole, leaving room and size unchanged, so a smaller write may still fit.
        if (g_room != kUnlimited && growth > g_room)
            return SQLITE_FULL;
        if (g_room != kUnlimited)
            g_room -= growth;
        shim->size += growth;
    }
    return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    ShimFile* shim = shimOf(f);
    if (size < shim->size) {
        giveRoomBack(shim->size - size);
        shim->size = size;
    }
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int shimSync(sqlite3_file* f, int flags)
{
    // SQLITE_FULL is passed on as it is; any other code, such as a write error, becomes the error
    // that belongs to a sync.
    if (g_failure != SQLITE_OK)
        return g_failure == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_FSYNC;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int shimLock(sqlite3_file* f, int level)
{
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int shimUnlock(sqlite3_file* f, int level)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int shimSectorSize(sqlite3_file* f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int shimDeviceCharacteristics(sqlite3_file* f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// Version 1: no shared memory and no memory mapping, which a rollback
// journal does not need.
const sqlite3_io_methods kShimMethods = {1,
                                         shimClose,
                                         shimRead,
                                         shimWrite,
                                         shimTruncate,
                                         shimSync,
                                         shimFileSize,
                                         shimLock,
                                         shimUnlock,
                                         shimCheckReservedLock,
                                         shimFileControl,
                                         shimSectorSize,
                                         shimDeviceCharacteristics,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Zeroed so that pMethods reads as null below if the real open fails before setting it.
    std::memset(shim->real, 0, size_t(g_real->szOsFile));
    // What the system's file layer does when it may not open a file to write.
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && !g_readOnly.isEmpty() &&
        QFile::encodeName(QFileInfo(QFile::decodeName(name)).canonicalFilePath()) == g_readOnly)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    // SQLite closes a file whose pMethods is set even when opening failed, so this must follow the
    // real file's.
    file->pMethods = shim->real->pMethods ? &kShimMethods : nullptr;
    shim->size = 0;
    shim->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
    // An existing file starts with its present size, so only what is added later uses room.
    if (file->pMethods)
        shim->real->pMethods->xFileSize(shim->real, &shim->size);
    return rc;
}

int shimDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    struct stat info {};
    // Measured before the delete, while the file is still there; a missing file counts as 0.
    const sqlite3_int64 size = ::stat(name, &info) == 0 ? info.st_size : 0;
    const int rc = g_real->xDelete(g_real, name, syncDir);
    if (rc == SQLITE_OK)
        giveRoomBack(size);
    return rc;
}

} // namespace

FailingDisk::FailingDisk()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_shim = *g_real;
    g_shim.iVersion = 1; // no system calls to be overridden beyond the file's
    // SQLite allocates this many bytes for each open file: the shim's part, then the real file's.
    g_shim.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
    g_shim.zName = "failing-disk";
    g_shim.xOpen = shimOpen;
    g_shim.xDelete = shimDelete;
    heal();
    sqlite3_vfs_register(&g_shim, 1);
}

FailingDisk::~FailingDisk()
{
    heal();
    sqlite3_vfs_unregister(&g_shim);
    // Registering the system's layer again with 1 makes it the default once more.
    sqlite3_vfs_register(g_real, 1);
}

void FailingDisk::fail(int code)
{
    g_failure = code;
}

void FailingDisk::heal()
{
    g_failure = SQLITE_OK;
    g_room = kUnlimited;
    g_readOnly.clear();
}

void FailingDisk::leaveRoom(sqlite3_int64 bytes)
{
    g_room = bytes;
}

void FailingDisk::openReadOnly(const QString& path)
{
    // The file must exist by now: the canonical path of a missing one is empty, which switches the
    // setting off.
    g_readOnly = QFile::encodeName(QFileInfo(path).canonicalFilePath());
}

} // namespace testsupport
