#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Reading and writing the saved record's file without ever leaving it torn.
class RecordFile {
public:
    // Reads up to `size` bytes into `buffer`; returns how many were read, or nothing when the
    // file cannot be opened. Bytes past the end of a short file are left as they were.
    static std::optional<std::size_t> read(const std::string& path, void* buffer, std::size_t size);

    // Writes the bytes to a temporary file beside `path`, flushes it to disk, renames it over
    // `path` and flushes the directory. On any failure the old file is left untouched.
    static bool writeAtomically(const std::string& path, const void* data, std::size_t size);

    // Called after each write that succeeded: a browser page copies its files to lasting
    // storage then. Empty to stop.
    static void setWrittenHook(std::function<void()> hook);
};
