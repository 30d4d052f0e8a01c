#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Reading and writing the saved record's file without ever leaving it torn, and without
// ever replacing a file that could not be read.
class RecordFile {
public:
    enum class Status {
        Read,       // the whole size was read
        Missing,    // there is no such file
        Short,      // a regular file with fewer bytes than asked for; `bytes` were read
        Unreadable, // it exists but cannot be read, or is no regular file
    };
    struct ReadResult {
        Status status = Status::Missing;
        std::size_t bytes = 0;
        std::string reason; // why it is short or unreadable
    };

    // Reads up to `size` bytes into `buffer`. Only a regular file is read, and opening never
    // blocks (a FIFO in its place). Bytes past what was read are left as they were.
    static ReadResult read(const std::string& path, void* buffer, std::size_t size);

    // Writes the bytes to a temporary file of its own beside `path` (made exclusively,
    // never through a symlink), flushes it to disk, renames it over `path` and flushes the
    // directory. On any failure the old file is left untouched and `error` says why.
    static bool writeAtomically(const std::string& path, const void* data, std::size_t size, std::string& error);

    // Renames the file (or whatever has its name) to `path.damaged-<date>`, never over
    // another file. The new path, or empty with the reason in `error`.
    static std::string setAside(const std::string& path, std::string& error);

    // Removes temporary files a killed save left beside `path`. Only safe while no other
    // process saves there (under the data folder's lock). How many were removed.
    static int removeStaleTemporaries(const std::string& path);

    // Every temporary file's name starts with this.
    static std::string temporaryPrefix(const std::string& path) { return path + ".tmp"; }

    // Called after each write that succeeded: a browser page copies its files to lasting
    // storage then. Empty to stop.
    static void setWrittenHook(std::function<void()> hook);
};
