/*
 * Takes an exclusive flock on the folder's own descriptor and keeps that descriptor open, since
 * closing it gives up the lock. When the open or the flock fails, the error and the folder's write
 * permission decide which other result is returned.
 */
#include "Systems/DataFolderLock.h"

#include "Systems/Global.h"
#include "Systems/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int openFolder(const std::string& dir)
{
    int fd = -1;
    do {
        fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Whether this process could make or change files in the folder.
bool writable(const std::string& dir) { return ::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) == 0; }

} // namespace

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::Result DataFolderLock::acquire(const std::string& dir, std::string& message)
{
    // A lock this object still holds on the same folder would make flock on a new descriptor fail
    // with EWOULDBLOCK.
    release();
    const int fd = openFolder(dir);
    int rc = -1;
    if (fd >= 0) {
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
    }
    if (rc != 0) {
        // Saved at once, because close can change errno; it comes from the open when that failed,
        // as rc is then still -1.
        const int why = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        if (why == EWOULDBLOCK) {
            message = "the data folder '" + dir + "' is in use by another copy of the game";
            return Result::InUse;
        }
        message = "cannot lock the data folder '" + dir + "' (" + std::strerror(why) + ")";
        if (writable(dir)) {
            message += "; two copies could overwrite each other's progress there, so the game does not start";
            return Result::Refused;
        }
        message += "; it cannot be written, so the game goes on without the lock";
        return Result::Unlocked;
    }
    _fd = fd;
    RecordFile::removeStaleTemporaries(dir + "/" + Global::kRecordFileName);
    return Result::Held;
}

void DataFolderLock::release()
{
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
}
