/*
 * Reads a regular file into memory piece by piece under a size cap and sorts each outcome into a
 * status. The path is opened once, and the type check, the size check and the reads all work on
 * that one descriptor. Whatever goes wrong passes through one helper that drops the text gathered
 * so far, so a caller gets either the whole file or a reason.
 */
#include "Systems/BoundedRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openNonBlocking(const std::string& path)
{
    for (;;) {
        // Without O_NONBLOCK, opening a named pipe that has no writer would wait here, before the
        // type check could refuse it.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != EINTR) {
            return fd;
        }
    }
}

} // namespace

BoundedRead::Result BoundedRead::read(const std::string& path, std::size_t maxBytes)
{
    Result result;
    const auto fail = [&](Status status, const std::string& why) {
        result.status = status;
        result.text.clear();
        result.reason = "'" + path + "': " + why;
        return result;
    };
    const int fd = openNonBlocking(path);
    if (fd < 0) {
        if (errno == ENOENT) {
            return fail(Status::Missing, "no such file");
        }
        // A loop of links or a folder in the path is there for good; anything else may pass.
        const bool lasting = errno == ELOOP || errno == ENOTDIR || errno == EISDIR;
        return fail(lasting ? Status::Refused : Status::Failed, std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(Status::Refused, "not a regular file");
    }
    const auto over = [&](std::size_t size) { return size > maxBytes; };
    // A file of exactly maxBytes passes; one byte more is refused before anything is read.
    if (over(static_cast<std::size_t>(info.st_size))) {
        ::close(fd);
        return fail(Status::Refused, "longer than the " + std::to_string(maxBytes) + " bytes such a file may have");
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // The error text is taken before close, which may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return fail(Status::Failed, why);
        }
        if (n == 0) {
            break;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same cap.
        if (over(result.text.size())) {
            ::close(fd);
            return fail(Status::Refused, "longer than the " + std::to_string(maxBytes) + " bytes such a file may have");
        }
    }
    ::close(fd);
    result.status = Status::Read;
    return result;
}
