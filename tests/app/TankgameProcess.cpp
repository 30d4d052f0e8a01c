/*
 * Starts the game through a shell, reads what it prints until the stream ends, and returns that
 * text with the exit code.
 */
#include "tests/app/TankgameProcess.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace app_test {

Outcome runTankgame(const std::string& arguments, Errors errors, const std::string& environment)
{
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + environment + " " +
                                std::string(TANKGAME_EXE) + " " + arguments +
                                (errors == Errors::Merged ? " 2>&1" : " 2>/dev/null");
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return outcome;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        outcome.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    // A program ended by a signal has no exit code and gives -1, the same value as when the pipe
    // could not be opened.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

} // namespace app_test
