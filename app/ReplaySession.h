#pragma once

#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/Pilot.h"
#include "app/ReplayFile.h"
#include "app/WatchControls.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace app {

// Where a run's own input comes from and where it goes: the pilot (--autoplay), a
// recording being played back (--replay, or --watch in a window) and one being written
// (--record).
class ReplaySession {
public:
    // Frames a pilot's headless run may last when no --frames is given.
    static constexpr std::uint64_t kAutoplayFrameCap = 60ull * 60 * 30;

    ReplaySession() = default;
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Adjusts the options: a replay runs headless from the recording's seed, battle,
    // language, frame count and saved record (in a fresh data folder). False, with the
    // reason, when the recording cannot be used.
    bool prepare(Options& options, std::string& error);
    // Once the data folder is known: what a recording starts from.
    void start(const Options& options, const std::string& dataDir, std::uint64_t seed);
    void attach(RunParts& parts);
    // After the run: writes the recording, or checks the replay's end state. The exit code.
    int finish(const nlohmann::ordered_json& report, std::uint64_t frames, int exitCode);

    const Pilot& pilot() const { return _pilot; }
    // A kept replay of a battle the garage started comes in through the same fade.
    bool fadesIntoBattle() const { return _replay.facts && _replay.facts->fadedIn; }

private:
    Pilot _pilot;
    bool _autoplay = false;
    bool _stopWhenDecided = false;
    bool _watching = false;
    WatchControls _controls;
    std::string _recordPath;
    std::string _replayPath;
    Recording _recording;
    Recording _replay;
    std::size_t _nextEvent = 0;
    std::string _tempDir;
};

} // namespace app
