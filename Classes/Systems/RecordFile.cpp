/*
 * Reads and replaces a small file through POSIX calls so that a crash leaves either the old
 * content or the new. A write goes to a fresh temporary file, is flushed, renamed over the target,
 * and then the folder is flushed; that order is what gives the guarantee. Files that cannot be
 * read are classified for the caller, who can have them renamed out of the way. Failures come back
 * as text built from errno, which has to be taken before cleanup calls can change it.
 */
#include "Systems/RecordFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds both searches for a free name: temporary files and set-aside files.
constexpr int kNameAttempts = 100;

std::string errnoText(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// A function-local static is built on first use, so the hook can be set even while other statics
// are still being initialised.
std::function<void()>& writtenHook()
{
    static std::function<void()> hook;
    return hook;
}

// Writes everything, riding out short writes and interruptions.
bool writeAll(int fd, const unsigned char* p, std::size_t size)
{
    // If 200 of 512 bytes are taken, `p` moves on by 200 and the loop goes round for the other
    // 312. An interrupted call wrote nothing and is simply repeated.
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until `size` bytes or the end; -1 on an error.
ssize_t readAll(int fd, unsigned char* p, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        // Zero is the end of the file, so the caller gets a count below `size` rather than an
        // error.
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

std::string directoryOf(const std::string& path)
{
    // "save/a.dat" gives "save", "a.dat" gives "." and "/a.dat" gives "/".
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The rename itself lives in the directory, so it may be lost in a power cut until this flush. A
// failure here is not reported, as the new file is already in place.
void syncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name no other save (in this or another process) is using.
std::string temporaryName(const std::string& path)
{
    // The process id keeps processes apart and the atomic counter keeps saves within one process
    // apart, giving names such as "a.dat.tmp-4321-0".
    static std::atomic<unsigned> counter{0};
    return RecordFile::temporaryPrefix(path) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::string dateStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

RecordFile::ReadResult RecordFile::read(const std::string& path, void* buffer, std::size_t size)
{
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that does not exist counts as Missing, the result's default status. A
        // refused permission, for one, must end as Unreadable, or the caller would take it for a
        // first start.
        if (errno == ENOENT) {
            return result;
        }
        result.status = Status::Unreadable;
        result.reason = errnoText("cannot open it");
        return result;
    }
    struct stat info {};
    // Asked of the open descriptor and not of the path, so the answer concerns the very file that
    // is read next.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.status = Status::Unreadable;
        result.reason = "it is not a regular file";
        return result;
    }
    const ssize_t n = readAll(fd, static_cast<unsigned char*>(buffer), size);
    ::close(fd);
    if (n < 0) {
        result.status = Status::Unreadable;
        result.reason = errnoText("cannot read it");
        return result;
    }
    result.bytes = static_cast<std::size_t>(n);
    // A longer file is not an error: of 600 bytes with a `size` of 512, the first 512 are read and
    // the status is Read.
    if (result.bytes < size) {
        result.status = Status::Short;
        result.reason = "it holds " + std::to_string(result.bytes) + " of " + std::to_string(size) + " bytes";
        return result;
    }
    result.status = Status::Read;
    return result;
}

bool RecordFile::writeAtomically(const std::string& path, const void* data, std::size_t size, std::string& error)
{
    std::string tmp;
    int fd = -1;
    // A taken name leads to another try with the next counter value; any other error would meet
    // the next name too, so it ends the loop.
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        tmp = temporaryName(path);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        error = errnoText("cannot make a temporary file");
        return false;
    }
    // The flush has to come before the rename, or after a crash the final name could stand for
    // content that never reached the disk.
    if (!writeAll(fd, static_cast<const unsigned char*>(data), size) || ::fsync(fd) != 0) {
        // The text is made before close and unlink, which may overwrite errno.
        error = errnoText("cannot write");
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = errnoText("cannot write");
        ::unlink(tmp.c_str());
        return false;
    }
    // On one file system rename swaps the name in a single step, which is why the temporary file
    // lies in the same folder.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = errnoText("cannot replace the old file");
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(directoryOf(path));
    if (writtenHook()) {
        writtenHook()();
    }
    return true;
}

namespace {

// Renames `from` to `to` unless `to` exists. The browser's file system has no renameat2, and
// no second process either, so a look before the rename is as safe there.
bool renameNoReplace(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    // The kernel checks and renames in one step and reports a taken name as EEXIST, the value
    // setAside looks for.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        // Set by hand so that both branches fail in the same way. lstat also finds a symlink whose
        // target is gone.
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

} // namespace

std::string RecordFile::setAside(const std::string& path, std::string& error)
{
    const std::string base = path + ".damaged-" + dateStamp();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // The first try has no number, then come "-2", "-3" and so on up to "-100".
        const std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt + 1);
        if (renameNoReplace(path, target)) {
            syncDirectory(directoryOf(path));
            return target;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = errnoText("cannot rename it");
    return {};
}

int RecordFile::removeStaleTemporaries(const std::string& path)
{
    const std::string dir = directoryOf(path);
    // readdir gives bare names, so the prefix must lose its folder too.
    const std::string prefix = baseNameOf(temporaryPrefix(path));
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (!name.starts_with(prefix)) {
            continue;
        }
        // A folder of that name is no file a save made: leave it.
        const std::string full = dir + "/" + name;
        struct stat info {};
        // lstat and unlink act on a symlink itself, so what it points to stays.
        if (::lstat(full.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && ::unlink(full.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(d);
    return removed;
}

void RecordFile::setWrittenHook(std::function<void()> hook) { writtenHook() = std::move(hook); }
