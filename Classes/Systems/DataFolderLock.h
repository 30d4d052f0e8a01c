#pragma once

#include <string>

// One game per data folder: an advisory lock on the folder itself, held for the run. Two
// copies saving into one folder would overwrite each other's progress. Whatever lies in the
// folder cannot get in its way (the folder is the one thing every copy must open).
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Result {
        Held,     // ours until release
        InUse,    // another process holds it
        Refused,  // no lock can be had in a folder that can be written: the run must not go on
        Unlocked, // a read-only folder without a lock: nothing is saved there anyway
    };
    // Takes the lock without waiting; once held, removes what killed saves left behind.
    // `message` says what went wrong for anything but Held.
    Result acquire(const std::string& dir, std::string& message);
    void release();

private:
    int _fd = -1;
};
