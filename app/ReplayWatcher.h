#pragma once

#include "app/MainLoop.h"
#include "app/ReplayShelf.h"

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace app {

// Plays a kept replay from the game's screens: the program runs again as `--watch FILE`
// in a window of its own, over the screen that asked, with its own throw-away data folder,
// so the player's record, bests and tasks stay as they were. Leaving it is closing that
// window; the game behind it goes on where it was. One at a time.
class ReplayWatcher {
public:
    struct Setup {
        std::string program;   // the program to run; this one's own file by default
        std::string dataDir;   // where the kept replays are
        std::string assetsDir; // passed on as it is
        std::string configDir; // passed on when one was given
        // The career once the game is finished (the Replays screen's way to its card).
        std::function<std::optional<Career>()> completed = {};
    };

    // Whether this build can start the watch program: not inside a page.
    static constexpr bool canStart()
    {
#ifdef __EMSCRIPTEN__
        return false;
#else
        return true;
#endif
    }

    // Puts the level select's WATCH buttons and the Replays screen's shelf in place until
    // it goes.
    explicit ReplayWatcher(Setup setup);
    // A window still open is closed with the game.
    ~ReplayWatcher();
    ReplayWatcher(const ReplayWatcher&) = delete;
    ReplayWatcher& operator=(const ReplayWatcher&) = delete;

    // While a watch runs the game behind it takes no input and its music waits.
    void attach(RunParts& parts);

    // The best replay of a level, when one is kept.
    bool hasBest(int map, int level) const;
    // Starts watching a replay file; false, with the reason, when none could start (or one
    // is still being watched).
    bool watch(const std::string& file, std::string& error);
    bool watchBest(int map, int level, std::string& error);
    // Whether a watch is still running.
    bool watching();
    // Waits for the running watch; its exit code, -1 when there was none.
    int wait();

    // The command line of a watch of `file`.
    std::vector<std::string> arguments(const std::string& file) const;

private:
    Setup _setup;
    ReplayShelf _shelf;
    // The watch ended: the game's music goes on.
    void poll();

    pid_t _child = -1;
    bool _musicPaused = false;
};

} // namespace app
