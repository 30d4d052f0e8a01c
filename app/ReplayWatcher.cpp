/*
 * Runs the program a second time to play a kept replay, and keeps input from the game behind it
 * meanwhile. The constructor gives two screens callbacks that lead to watch(), which spawns the
 * child and pauses the music. _child is the shared state, -1 when none runs; watching() and wait()
 * clear it once the child has ended, and the hooks from attach() use watching() to block input and
 * resume the music. Callbacks and hooks capture this, so the object must outlive the loop parts.
 */
#include "app/ReplayWatcher.h"

#include "Screens/LevelScene.h"
#include "Screens/ReplaysScene.h"
#include "engine/audio/AudioEngine.h"

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace app {

// _shelf reads _setup.dataDir, not the moved-from parameter, which works because _setup is
// declared first.
ReplayWatcher::ReplayWatcher(Setup setup) : _setup(std::move(setup)), _shelf(_setup.dataDir)
{
    if (_setup.program.empty()) {
        // On Linux this link leads to the running executable.
        _setup.program = "/proc/self/exe";
    }
    ReplaysScene::setShelf({[this] { return _shelf.listed(); },
                            [this](const std::string& file) {
                                if (std::string error; !watch(file, error)) {
                                    std::fprintf(stderr, "tankgame: %s\n", error.c_str());
                                }
                            },
                            _setup.completed});
    LevelScene::setReplayWatch({[this](int map, int level) { return hasBest(map, level); },
                                [this](int map, int level) {
                                    if (std::string error; !watchBest(map, level, error)) {
                                        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
                                    }
                                }});
}

ReplayWatcher::~ReplayWatcher()
{
    // The callbacks go first, since they capture this and would dangle after it.
    LevelScene::setReplayWatch({});
    ReplaysScene::setShelf({});
    // watching() collects a child that has already ended, so the signal goes to a running one, and
    // wait() then keeps it from staying a zombie.
    if (watching()) {
        ::kill(_child, SIGTERM);
        wait();
    }
}

void ReplayWatcher::attach(RunParts& parts)
{
    // An earlier hook is moved into the new one and still asked when no watch runs, so attach this
    // after the hooks it should wrap.
    parts.divert = [this, divert = std::move(parts.divert)](const TouchInput& input) {
        return watching() || (divert && divert(input));
    };
    parts.pace = [this, pace = std::move(parts.pace)](int steps) {
        poll();
        return pace ? pace(steps) : steps;
    };
}

void ReplayWatcher::poll()
{
    // The flag is tested first, which spares a waitpid call when no music waits. watch() sets it
    // only if it paused the music itself, so a silent game stays silent.
    if (_musicPaused && !watching()) {
        _musicPaused = false;
        if (eng::AudioEngine* audio = eng::AudioEngine::getInstance()) {
            audio->resumeBackgroundMusic();
        }
    }
}

bool ReplayWatcher::hasBest(int map, int level) const
{
    std::error_code ec;
    return std::filesystem::is_regular_file(_shelf.bestPath(map, level), ec);
}

std::vector<std::string> ReplayWatcher::arguments(const std::string& file) const
{
    std::vector<std::string> args{_setup.program, "--watch", file};
    if (!_setup.assetsDir.empty()) {
        args.insert(args.end(), {"--assets", _setup.assetsDir});
    }
    if (!_setup.configDir.empty()) {
        args.insert(args.end(), {"--config-dir", _setup.configDir});
    }
    return args;
}

bool ReplayWatcher::watch(const std::string& file, std::string& error)
{
    if (watching()) {
        error = "a replay is already being watched";
        return false;
    }
    // argv points into these strings, so args must stay unchanged until the spawn returns. The
    // closing nullptr ends the list.
    std::vector<std::string> args = arguments(file);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn returns the error number itself, so the message is made from failed and not from
    // errno.
    if (const int failed = ::posix_spawn(&child, _setup.program.c_str(), nullptr, nullptr, argv.data(), environ);
        failed != 0) {
        error = "cannot start '" + _setup.program + "': " + std::strerror(failed);
        return false;
    }
    _child = child;
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    if (audio != nullptr && audio->isBackgroundMusicPlaying()) {
        audio->pauseBackgroundMusic();
        _musicPaused = true;
    }
    return true;
}

bool ReplayWatcher::watchBest(int map, int level, std::string& error)
{
    return watch(_shelf.bestPath(map, level), error);
}

bool ReplayWatcher::watching()
{
    if (_child < 0) {
        return false;
    }
    int status = 0;
    // WNOHANG gives 0 while the child runs and its pid once it has ended. EINTR says nothing about
    // the child, so it counts as running; other errors end the watch. The exit status is dropped
    // here, so a later wait() returns -1.
    const pid_t done = ::waitpid(_child, &status, WNOHANG);
    if (done == _child || (done < 0 && errno != EINTR)) {
        _child = -1;
        return false;
    }
    return true;
}

int ReplayWatcher::wait()
{
    if (_child < 0) {
        return -1;
    }
    int status = 0;
    pid_t done = -1;
    // A signal can interrupt the blocking call, so it is repeated. A child killed by a signal has
    // no exit code and also gives -1.
    do {
        done = ::waitpid(_child, &status, 0);
    } while (done < 0 && errno == EINTR);
    _child = -1;
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace app
