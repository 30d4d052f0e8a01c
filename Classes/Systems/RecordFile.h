#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Reading and writing the saved record's file without ever leaving it torn, and without
// ever replacing a file that could not be read.
class RecordFile {
public:
    enum class Status {
        Read,        // the whole size was read
        Missing,     // there is no such file
        Short,       // a regular file with fewer bytes than asked for; `bytes` were read
        Unreadable,  // no regular file: it will not become the record by waiting
        Unavailable, // a regular file, or may be one, that cannot be opened or read just now
    };
    struct ReadResult {
        Status status = Status::Missing;
        std::size_t bytes = 0;
        std::string reason; // why it is short, unreadable or unavailable
    };

    // Reads up to `size` bytes into `buffer` through eng::SafeFile (only a regular file, never
    // blocking). Bytes past what was read are left as they were.
    static ReadResult read(const std::string& path, void* buffer, std::size_t size);

    // Writes the bytes to a temporary file of its own beside `path` (made exclusively,
    // never through a symlink), flushes it to disk, renames it over `path` and flushes the
    // directory. On any failure the old file is left untouched and `error` says why.
    static bool writeAtomically(const std::string& path, const void* data, std::size_t size, std::string& error);

    // Renames the file (or whatever has its name) to `path.damaged-<date>`, never over
    // another file. The new path, or empty with the reason in `error`.
    static std::string setAside(const std::string& path, std::string& error);

    // Removes the oldest set-aside copies of `path` (by the date in their names) until
    // `kept` remain. Folders set aside are left alone and not counted. How many went.
    static int pruneSetAside(const std::string& path, int kept);

    // Removes temporary files a killed save left beside `path`. Only safe while no other
    // process saves there (under the data folder's lock). How many were removed.
    static int removeStaleTemporaries(const std::string& path);

    // Every temporary file's name starts with this.
    static std::string temporaryPrefix(const std::string& path) { return path + ".tmp"; }

    // Called after each write that succeeded: a browser page copies its files to lasting
    // storage then. Empty to stop.
    static void setWrittenHook(std::function<void()> hook);
};
