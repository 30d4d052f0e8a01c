#pragma once

#include "Systems/SaveRecord.h"

#include <string>

// What the run does with the saved record's file: a file damaged for good (short, or no
// regular file) is moved aside (or, when it cannot be, never saved over); one out of reach
// just now (EMFILE, EIO, EACCES...) is never saved over. A failed save is told to the
// player once per run (standard error and a toast) while every later save point tries again.
class RecordKeeper {
public:
    enum class Loaded {
        Whole,   // all 512 bytes
        Nothing, // no file: the defaults, still to be saved
        Damaged, // short, unreadable or out of reach: the bytes it had over the defaults
    };
    // How many set-aside copies of a damaged record are kept; older ones are removed.
    static constexpr int kSetAsideKept = 10;

    // A run begins: nothing told, saving on. The program calls it first.
    static void startRun();
    // Starts the record's account afresh (keeping saving off when goOnWithoutSaving came
    // first), then fills `into`.
    static Loaded load(const std::string& path, SaveRecord& into, const SaveRecord& defaults);
    static bool save(const std::string& path, const SaveRecord& record);

    // Saving is off for the rest of the run and the file on disk is left as it is: told once
    // (standard error with `details`, and a toast), and a headless run then exits 1. For
    // whatever keeps the run from saving safely, e.g. a data folder that cannot be written.
    // Called before the record is loaded, it holds for the run that the load starts.
    static void goOnWithoutSaving(const std::string& details);

    // Whether the run's last save did not reach the disk (a headless run then fails).
    static bool lastSaveFailed();
    // Whether saving is off for the run: a damaged record could not be moved aside, the
    // record could not be read just now, or goOnWithoutSaving was called.
    static bool savingBlocked();
    // Where the damaged record went this run; empty when nothing was moved.
    static const std::string& setAsidePath();
};
