#pragma once

#include "Systems/Settings.h"

#include <functional>
#include <string>

// The settings in force for this run, and where a change to them is kept. A run starts on
// the defaults and keeps nothing: only a desktop run with a window reads the file and says
// where to keep it, so headless runs, tests and replays never touch it.
class GameSettings {
public:
    static const Settings& current();

    // Puts them in force at once (the volumes go to the mixer), without keeping them: the
    // start of a run, and the tests' hook.
    static void use(const Settings& settings);
    // What an options screen calls on each change: in force at once, and written to the
    // file when a folder is set. False with `error` when the write failed (still in force).
    static bool change(const Settings& settings, std::string& error);

    // Called when a change asks for another window mode or scale (the program's window
    // installs it); a change of anything else leaves the window as the run has it, so a
    // command-line --fullscreen or an F11 stays until the player picks otherwise. Null: none.
    static void setWindowHook(std::function<void(const Settings&)> hook);

    // The folder the file is kept in; empty keeps none.
    static void keepIn(const std::string& dir);
    static const std::string& folder();

    // The defaults in force, kept nowhere and with no window hook: as a run starts.
    static void reset();
};
