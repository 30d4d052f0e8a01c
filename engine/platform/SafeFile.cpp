/*
 * Opens, reads and writes files through POSIX descriptors, accepting regular files only.
 * Whole-file reads are built on the streaming reader: the open step hands back a Reader that owns
 * the descriptor, and the read loop pulls from it until the end of the file or the byte limit.
 * Reads and writes share one open routine, which a replaceable hook can stand in for. The file
 * type is checked on the descriptor already held, so the file examined is the file used. Failures
 * come back as a status or false, with a message naming the path.
 */
#include "engine/platform/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace eng {

namespace {

// One hook for the whole process, built on first use so that it exists whenever it is first asked
// for. Set it while no other thread is opening files.
std::function<int(const char*, int, int)>& openHook()
{
    static std::function<int(const char*, int, int)> hook;
    return hook;
}

int openRetrying(const std::string& path, int flags, int mode = 0)
{
    int fd = -1;
    do {
        // A hook must report failure as open(2) does, with a negative result and errno set: errno
        // decides here whether to retry, and the callers build their status and message from it.
        fd = openHook() ? openHook()(path.c_str(), flags, mode) : ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// A failed open(2) as a status: only what waiting cannot change is permanent.
SafeFile::Status statusOfOpenError(int error)
{
    switch (error) {
    case ENOENT:
        return SafeFile::Status::Missing;
    case ELOOP: // a symlink where none is followed, or a loop of them
    case ENXIO: // a socket, or a device with nothing behind it
        return SafeFile::Status::NotRegular;
    default:
        return SafeFile::Status::Failed;
    }
}

std::string openErrorText(const std::string& path, int error)
{
    switch (statusOfOpenError(error)) {
    case SafeFile::Status::Missing:
        return quoted(path) + " does not exist";
    case SafeFile::Status::NotRegular:
        return quoted(path) + " is not a regular file (" + std::strerror(error) + ")";
    default:
        return "cannot open " + quoted(path) + ": " + std::strerror(error);
    }
}

} // namespace

SafeFile::Reader::~Reader()
{
    if (_fd >= 0) {
        ::close(_fd);
    }
}

// Taking the descriptor leaves -1 behind, so the source's destructor closes nothing. The source's
// status is merely copied, which is why ok() tests the descriptor instead.
SafeFile::Reader::Reader(Reader&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _size(other._size), _status(other._status), _error(std::move(other._error)),
      _path(std::move(other._path))
{
}

SafeFile::Reader& SafeFile::Reader::operator=(Reader&& other) noexcept
{
    // Without this test a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        if (_fd >= 0) {
            ::close(_fd);
        }
        _fd = std::exchange(other._fd, -1);
        _size = other._size;
        _status = other._status;
        _error = std::move(other._error);
        _path = std::move(other._path);
    }
    return *this;
}

long long SafeFile::Reader::next(void* buffer, std::size_t capacity)
{
    // Covers a reader that never opened and one that has already failed; the earlier status and
    // error stay as they were.
    if (_fd < 0) {
        return -1;
    }
    ssize_t n = 0;
    do {
        n = ::read(_fd, buffer, capacity);
    } while (n < 0 && errno == EINTR);
    // The message is built before the close, which may change errno. Dropping the descriptor makes
    // ok() false and every later call return -1.
    if (n < 0) {
        _status = Status::Failed;
        _error = "cannot read " + quoted(_path) + ": " + std::strerror(errno);
        ::close(_fd);
        _fd = -1;
    }
    return n;
}

SafeFile::Reader SafeFile::open(const std::string& path, Links links)
{
    Reader reader;
    reader._path = path;
    // Non-blocking, so a FIFO with no writer cannot hold the open; no terminal is taken over.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (links == Links::Refuse) {
        flags |= O_NOFOLLOW;
    }
    const int fd = openRetrying(path, flags);
    if (fd < 0) {
        // Saved at once, because building the message strings may overwrite errno.
        const int error = errno;
        reader._status = statusOfOpenError(error);
        reader._error = openErrorText(path, error);
        return reader;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reader._status = Status::Failed;
        reader._error = "cannot open " + quoted(path) + ": " + std::strerror(errno);
        ::close(fd);
        return reader;
    }
    if (!S_ISREG(info.st_mode)) {
        reader._status = Status::NotRegular;
        reader._error = quoted(path) + " is not a regular file";
        ::close(fd);
        return reader;
    }
    reader._fd = fd;
    reader._size = static_cast<std::uint64_t>(info.st_size);
    reader._status = Status::Read;
    return reader;
}

SafeFile::Content SafeFile::read(const std::string& path, std::size_t maxBytes, Longer longer, Links links)
{
    Content content;
    Reader reader = open(path, links);
    content.status = reader.status();
    if (!reader.ok()) {
        content.error = reader.error();
        return content;
    }
    // Used both before and after reading. The bytes are cleared so that a refused file never hands
    // over a part of itself.
    const auto tooLarge = [&] {
        content.status = Status::TooLarge;
        content.error = quoted(path) + " is larger than " + std::to_string(maxBytes) + " bytes";
        content.bytes.clear();
        return content;
    };
    if (longer == Longer::Refuse && reader.size() > maxBytes) {
        return tooLarge();
    }
    // The size said is only a hint: a file may grow while it is read, so the cap is what holds
    // (one byte past it shows a longer file; no wrap at the largest size).
    const std::size_t limit = longer == Longer::Refuse ? std::max(maxBytes, maxBytes + 1) : maxBytes;
    // The extra byte lets an unchanged file finish without growing the buffer: for 10 bytes and a
    // cap of 100 the buffer holds 11, the first read may give 10, and the next finds the end with
    // room to spare. It also gives a file that reports size 0 a buffer to read into.
    content.bytes.resize(std::min<std::uint64_t>(limit, reader.size() + 1));
    std::size_t done = 0;
    while (done < limit) {
        // A full buffer would ask for 0 bytes and get 0, which looks like the end of the file. So
        // it grows first, for example from 11 to 11 * 2 + 4096 = 4118, but never past the limit.
        if (done == content.bytes.size()) {
            content.bytes.resize(std::min(limit, content.bytes.size() * 2 + 4096));
        }
        const long long n = reader.next(content.bytes.data() + done, content.bytes.size() - done);
        if (n < 0) {
            content.status = Status::Failed;
            content.error = reader.error();
            content.bytes.clear();
            return content;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    content.bytes.resize(done);
    // With a cap of 100 the loop may collect 101 bytes; that last one proves the file is longer,
    // whatever size it reported.
    if (longer == Longer::Refuse && done > maxBytes) {
        return tooLarge();
    }
    return content;
}

bool SafeFile::write(const std::string& path, std::string_view bytes, Existing existing, std::string& error)
{
    // O_NOFOLLOW refuses a symlink as the last part of the name; O_EXCL refuses any name at all.
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Replace empties the file at the open, so an error further on leaves only the bytes written
    // so far.
    flags |= existing == Existing::Keep ? O_EXCL : O_TRUNC;
    const int fd = openRetrying(path, flags, 0644);
    if (fd < 0) {
        // Kept before lstat can change errno. The lstat serves the message alone: the open has
        // already been refused.
        const int why = errno;
        struct stat info {};
        const bool link = ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
        error = "cannot write " + quoted(path) + ": " + (link ? std::string("it is a symlink") : std::strerror(why));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "cannot write " + quoted(path) + ": it is not a regular file";
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // A write may take fewer bytes than offered, so the pointer and the count advance by what
        // was accepted until nothing is left.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = "cannot write " + quoted(path) + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts. It is not
    // retried, since the descriptor may already be released.
    if (::close(fd) != 0) {
        error = "cannot write " + quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// An empty function makes openRetrying call open(2) again.
void SafeFile::setOpenHook(std::function<int(const char*, int, int)> hook) { openHook() = std::move(hook); }

} // namespace eng
