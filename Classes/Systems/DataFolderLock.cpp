/*
 * Opens a lock file in the data folder and holds an exclusive flock on its descriptor; closing
 * that descriptor gives the lock up.
 */
#include "Systems/DataFolderLock.h"

#include "Systems/Global.h"
#include "Systems/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::Result DataFolderLock::acquire(const std::string& dir, std::string& message)
{
    // A second descriptor on the same file would conflict with our own lock and report InUse.
    release();
    const std::string path = dir + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        message = "cannot lock the data folder '" + dir + "' (" + std::strerror(errno) + ")";
        return Result::Unlocked;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Kept now because close may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            message = "the data folder '" + dir + "' is in use by another copy of the game";
            return Result::InUse;
        }
        message = "cannot lock the data folder '" + dir + "' (" + std::strerror(why) + ")";
        return Result::Unlocked;
    }
    _fd = fd;
    // Done only under the lock, when no other copy holding it can be in the middle of a save.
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
