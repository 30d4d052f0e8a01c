#pragma once

#include "Systems/SaveRecord.h"

#include <string>

// What the run does with the saved record's file: a file that could not be read is moved
// aside (or, when it cannot be, never saved over), and a failed save is told to the player
// once per run (standard error and a toast) while every later save point tries again.
class RecordKeeper {
public:
    enum class Loaded {
        Whole,   // all 512 bytes
        Nothing, // no file: the defaults, still to be saved
        Damaged, // short or unreadable: the bytes it had over the defaults
    };

    // Starts a run's account afresh, then fills `into`.
    static Loaded load(const std::string& path, SaveRecord& into, const SaveRecord& defaults);
    static bool save(const std::string& path, const SaveRecord& record);

    // Whether the run's last save did not reach the disk (a headless run then fails).
    static bool lastSaveFailed();
    // Whether saving is off for the run because a damaged record could not be moved aside.
    static bool savingBlocked();
    // Where the damaged record went this run; empty when nothing was moved.
    static const std::string& setAsidePath();
};
