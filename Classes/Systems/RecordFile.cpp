/*
 * Reads, replaces and retires one file through POSIX calls, so that its name holds either the old
 * bytes or the new ones. A write fills a fresh temporary, syncs it and renames it over the target;
 * only then is the directory synced and the hook run. A damaged file is renamed to a dated name,
 * and those names are later sorted so the oldest can be deleted. Failures are reported as text
 * built from errno, which has to be read before another call changes it.
 */
#include "Systems/RecordFile.h"

#include "engine/platform/SafeFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Bounds both the temporary-name loop and the set-aside loop, so a run of taken names ends in an
// error.
constexpr int kNameAttempts = 100;
// setAside writes this and pruneSetAside looks for it; SetAsideCopies spells the same text itself,
// so they have to change together.
constexpr const char* kSetAsideInfix = ".damaged-";

// Must run straight after the failing call, before any close or unlink that may overwrite errno.
std::string errnoText(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

std::function<void()>& writtenHook()
{
    // Built on first use, so a hook can be set even during another file's static initialisation.
    static std::function<void()> hook;
    return hook;
}

// Writes everything, riding out short writes and interruptions.
bool writeAll(int fd, const unsigned char* p, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // If 200 of 512 bytes were taken, the next round starts at byte 200 with 312 left.
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "a/rec" gives "a", "/rec" gives "/" and a bare "rec" gives ".", so the result can always be
// opened.
std::string directoryOf(const std::string& path)
{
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

// Makes a rename or removal itself last through a power cut. Errors are ignored, because the
// change has already been made by then.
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
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the atomic counter separates saves within one:
    // process 42 first makes "rec.tmp-42-0" for "rec".
    return RecordFile::temporaryPrefix(path) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::string dateStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // Fixed-width fields from year down to second, so comparing two stamps as text compares their
    // times.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

RecordFile::ReadResult RecordFile::read(const std::string& path, void* buffer, std::size_t size)
{
    ReadResult result;
    const eng::SafeFile::Content file = eng::SafeFile::read(path, size, eng::SafeFile::Longer::Cut);
    switch (file.status) {
    case eng::SafeFile::Status::Missing:
        return result;
    case eng::SafeFile::Status::NotRegular:
        // RecordKeeper moves an Unreadable file aside but leaves an Unavailable one in place, so
        // the two must not be merged.
        result.status = Status::Unreadable;
        result.reason = "it is not a regular file";
        return result;
    case eng::SafeFile::Status::Failed:
    case eng::SafeFile::Status::TooLarge:
        result.status = Status::Unavailable;
        result.reason = file.error;
        return result;
    case eng::SafeFile::Status::Read:
        break;
    }
    // The buffer needs room for `size` bytes. RecordKeeper::load fills it with defaults first, so
    // a 200-byte file overlays only the first 200 bytes.
    std::memcpy(buffer, file.bytes.data(), file.bytes.size());
    result.bytes = file.bytes.size();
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
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        tmp = temporaryName(path);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // A taken name, perhaps left by a dead process with the same id, is worth another try with
        // the next counter; any other error would only repeat.
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        error = errnoText("cannot make a temporary file");
        return false;
    }
    // The sync has to come before the rename, or a crash could leave the real name on a file whose
    // bytes never reached the disk.
    if (!writeAll(fd, static_cast<const unsigned char*>(data), size) || ::fsync(fd) != 0) {
        error = errnoText("cannot write");
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Some file systems report a late write error only here. The descriptor is not closed a second
    // time, since its number may already belong to another file.
    if (::close(fd) != 0) {
        error = errnoText("cannot write");
        ::unlink(tmp.c_str());
        return false;
    }
    // Replaces the old file in one step, which works only within one file system; that is why the
    // temporary lies beside `path`.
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
    // The kernel checks and renames in one step, so no file can appear at `to` in between.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
    struct stat info {};
    // lstat also sees a dangling symlink, which counts as a taken name. EEXIST is set by hand
    // because setAside goes on to its next name only for that error.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

} // namespace

std::string RecordFile::setAside(const std::string& path, std::string& error)
{
    const std::string base = path + kSetAsideInfix + dateStamp();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // Tries the plain dated name, then "-2", "-3" and so on up to "-100"; setAsideOrder counts
        // the plain one as 1 to match.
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

namespace {

// "<date>" or "<date>-<n>" as (date, n), n counted from 1, so copies of one second sort right.
std::pair<std::string, long> setAsideOrder(const std::string& suffix)
{
    // The first dash lies between day and time, so the second one starts the count. With no dash
    // at all, npos + 1 wraps to 0 and the search still finds nothing.
    const auto dash = suffix.find('-', suffix.find('-') + 1);
    if (dash == std::string::npos) {
        return {suffix, 1};
    }
    // Read as a number so that copy 10 sorts after copy 2, which plain text would reverse.
    return {suffix.substr(0, dash), std::strtol(suffix.c_str() + dash + 1, nullptr, 10)};
}

} // namespace

int RecordFile::pruneSetAside(const std::string& path, int kept)
{
    const std::string dir = directoryOf(path);
    const std::string prefix = baseNameOf(path) + kSetAsideInfix;
    std::vector<std::pair<std::pair<std::string, long>, std::string>> copies;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return 0;
    }
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        struct stat info {};
        // lstat judges the entry itself, so a symlink is counted and removed without touching its
        // target.
        if (name.starts_with(prefix) && ::lstat((dir + "/" + name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
            copies.push_back({setAsideOrder(name.substr(prefix.size())), dir + "/" + name});
        }
    }
    ::closedir(d);
    // Pairs compare by date, then count, then path, which puts the oldest first.
    std::sort(copies.begin(), copies.end());
    int removed = 0;
    // Adding `kept` instead of subtracting it avoids unsigned wrap when there are fewer copies.
    // With 12 copies and 10 kept, indexes 0 and 1 go; a negative `kept` counts as 0 and removes
    // them all.
    for (std::size_t i = 0; i + static_cast<std::size_t>(std::max(kept, 0)) < copies.size(); ++i) {
        if (::unlink(copies[i].second.c_str()) == 0) {
            ++removed;
        }
    }
    if (removed > 0) {
        syncDirectory(dir);
    }
    return removed;
}

int RecordFile::removeStaleTemporaries(const std::string& path)
{
    const std::string dir = directoryOf(path);
    // Stops before the process id, so leftovers of earlier processes match too.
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
        if (::lstat(full.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && ::unlink(full.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(d);
    return removed;
}

void RecordFile::setWrittenHook(std::function<void()> hook) { writtenHook() = std::move(hook); }
