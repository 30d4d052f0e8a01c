#pragma once

#include <string>

// One game per data folder: an advisory lock on a file in the folder, held for the run.
// Two copies saving into one folder would overwrite each other's progress.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "tankgame.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Result {
        Held,     // ours until release
        InUse,    // another process holds it
        Unlocked, // the folder cannot hold a lock (read-only, no locking): going on without
    };
    // Takes the lock without waiting; once held, removes what killed saves left behind.
    // `message` says what went wrong for anything but Held.
    Result acquire(const std::string& dir, std::string& message);
    void release();

private:
    int _fd = -1;
};
