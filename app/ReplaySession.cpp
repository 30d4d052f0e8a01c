/*
 * Supplies a run's input from a pilot or a recording, and can record what was played for a later
 * replay. prepare() must come first, since it settles the mode and rewrites the options; start()
 * then notes what a new recording begins from, attach() hooks the session into the main loop, and
 * finish() turns the result into an exit code. The hooks capture this, so the session has to
 * outlive the loop parts it was attached to. A replay is judged by its frame count and a hash of
 * its end state.
 */
#include "app/ReplaySession.h"

#include "Systems/Global.h"
#include "Systems/RecordFile.h"

#include "engine/app/Application.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace app {

namespace {

// The saved record as it is on disk; empty when it is missing or unreadable.
std::vector<std::uint8_t> readRecord(const std::string& path)
{
    std::vector<std::uint8_t> bytes(sizeof(SaveRecord));
    const RecordFile::ReadResult read = RecordFile::read(path, bytes.data(), bytes.size());
    // A short file is still usable and keeps just the bytes that were read. Any other status gives
    // an empty vector, which prepare() later takes as no saved record to write.
    const bool usable = read.status == RecordFile::Status::Read || read.status == RecordFile::Status::Short;
    bytes.resize(usable ? read.bytes : 0);
    return bytes;
}

// Whether a file can be written at `path` once the run ends, else why not.
bool canWriteAt(const std::string& path, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    // A bare name such as run.json has no parent path, so the current folder is checked instead.
    // Nothing is created here: the test asks for write access to the folder, which a new file
    // needs.
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (fs::is_directory(target, ec)) {
        error = "cannot record into '" + path + "': it is a folder";
    } else if (!fs::is_directory(parent, ec)) {
        error = "cannot record into '" + path + "': there is no folder '" + parent.string() + "'";
    } else if (::access(parent.c_str(), W_OK) != 0) {
        error = "cannot record into '" + path + "': " + std::strerror(errno);
    } else {
        return true;
    }
    return false;
}

} // namespace

ReplaySession::~ReplaySession()
{
    // Empty unless prepare() got as far as making the folder, so other runs remove nothing. A
    // failed removal is ignored rather than thrown out of the destructor.
    if (!_tempDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_tempDir, ignored);
    }
}

namespace {

// A page playing itself stops once the battle is decided, as a headless run does, and shows
// its report.
#ifdef __EMSCRIPTEN__
constexpr bool kInPage = true;
#else
constexpr bool kInPage = false;
#endif

} // namespace

// Returns false at the first failure; the options may be partly changed by then.
bool ReplaySession::prepare(Options& options, std::string& error)
{
    _autoplay = options.autoplay;
    _pilot = Pilot(options.pilot);
    _recordPath = options.record;
    _watching = !options.watch.empty();
    // --watch wins over --replay when both are given. From here on a non-empty _replayPath means
    // that a recording is played, shown or not.
    _replayPath = _watching ? options.watch : options.replay;
    // Checked up front because finish() writes the file after the last frame, when a bad path
    // would cost the whole run.
    if (!_recordPath.empty() && !canWriteAt(_recordPath, error)) {
        return false;
    }
    if (_replayPath.empty()) {
        // A pilot with no frame limit plays until the battle is decided.
        if (_autoplay && (options.headless || kInPage) && !options.frames) {
            // 60 * 60 * 30 is 108000 frames, half an hour at 60 steps a second. The cap ends a
            // battle that is never decided; _stopWhenDecided lets attach() end the others sooner.
            options.frames = kAutoplayFrameCap;
            _stopWhenDecided = true;
        }
        return true;
    }
    std::optional<Recording> loaded = loadRecording(_replayPath, error);
    if (!loaded) {
        return false;
    }
    _replay = std::move(*loaded);
    // A recording is the whole input: the pilot stays out of it.
    _autoplay = false;
    options.autoplay = false;
    // Watched, it plays in a window; either way it keeps to a data folder of its own.
    options.headless = !_watching;
    // The run has to start as the recorded one did, so these values replace what the command line
    // gave.
    options.seed = _replay.seed;
    options.battle = _replay.battle;
    options.difficulty = _replay.difficulty;
    options.practice = _replay.practice;
    options.language = _replay.language;
    options.frames = _replay.frames;

    // mkdtemp fills in the six X characters in place, so pattern holds the real name afterwards.
    // Once _tempDir is set the destructor removes the folder, even if a later step here fails.
    std::string pattern = (std::filesystem::temp_directory_path() / "tankgame-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a folder for the replay's saved game";
        return false;
    }
    _tempDir = pattern;
    options.dataDir = _tempDir;
    if (!_replay.savedRecord.empty()) {
        std::ofstream out(std::filesystem::path(_tempDir) / Global::kRecordFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(_replay.savedRecord.data()),
                  static_cast<std::streamsize>(_replay.savedRecord.size()));
        if (!out) {
            error = "cannot write the replay's saved game";
            return false;
        }
    }
    return true;
}

// Has to run before the game changes the record on disk: the bytes read here are the save that a
// replay starts from.
void ReplaySession::start(const Options& options, const std::string& dataDir, std::uint64_t seed)
{
    if (_recordPath.empty()) {
        return;
    }
    _recording.seed = seed;
    _recording.battle = options.battle;
    _recording.difficulty = options.difficulty.value_or(Difficulty::Normal);
    _recording.practice = options.practice;
    // Asks for the language in use, since options.language can be empty.
    _recording.language = eng::Application::getInstance()->getCurrentLanguage();
    _recording.savedRecord = readRecord((std::filesystem::path(dataDir) / Global::kRecordFileName).string());
}

void ReplaySession::attach(RunParts& parts)
{
    // These two hooks are assigned outright, so a wrapper such as ReplayWatcher::attach() has to
    // come afterwards.
    if (_watching) {
        parts.divert = [this](const TouchInput& input) { return _controls.take(input); };
        parts.pace = [this](int steps) { return _controls.pace(steps); };
    }
    if (!_replayPath.empty()) {
        // With events at frames 3, 3 and 7, the call for frame 3 returns two and those for 4 to 6
        // return none. _nextEvent moves only forward, so each event is handed out once and the
        // list must be in frame order.
        parts.input = [this](std::uint64_t frame) {
            std::vector<TouchInput> due;
            while (_nextEvent < _replay.events.size() && _replay.events[_nextEvent].frame <= frame) {
                due.push_back(_replay.events[_nextEvent++]);
            }
            return due;
        };
    } else if (_autoplay) {
        parts.input = [this](std::uint64_t frame) { return _pilot.decide(frame); };
    }
    if (!_recordPath.empty()) {
        parts.seen = [this](const TouchInput& touch) { _recording.events.push_back(touch); };
    }
    // Set only without a replay and without --frames, so an explicit frame limit is not cut short.
    if (_stopWhenDecided) {
        parts.done = [this] { return _pilot.outcome() != BattleOutcome::Playing; };
    }
}

int ReplaySession::finish(const nlohmann::ordered_json& report, std::uint64_t frames, int exitCode)
{
    // A run that already failed keeps its code: nothing is saved or compared.
    if (exitCode != 0) {
        return exitCode;
    }
    const std::string hash = endStateHash(report);
    if (!_recordPath.empty()) {
        _recording.frames = frames;
        _recording.endHash = hash;
        std::string error;
        if (!saveRecording(_recording, _recordPath, error)) {
            std::fprintf(stderr, "tankgame: %s\n", error.c_str());
            return 1;
        }
    }
    // Closing the watch window early is no error, and an unfinished run has no end state to
    // compare. A headless replay that stops early goes on to the check below and fails it.
    if (_watching && frames < _replay.frames) {
        std::fprintf(stderr, "tankgame: the replay was left after %llu of its %llu frames\n",
                     static_cast<unsigned long long>(frames), static_cast<unsigned long long>(_replay.frames));
        return 0;
    }
    if (!_replayPath.empty()) {
        if (frames != _replay.frames || hash != _replay.endHash) {
            std::fprintf(stderr, "tankgame: the replay ended differently: %llu frames, hash %s (recorded %llu, %s)\n",
                         static_cast<unsigned long long>(frames), hash.c_str(),
                         static_cast<unsigned long long>(_replay.frames), _replay.endHash.c_str());
            return 1;
        }
        std::fprintf(stderr, "tankgame: replay matches (%llu frames, hash %s)\n",
                     static_cast<unsigned long long>(frames), hash.c_str());
    }
    return 0;
}

} // namespace app
