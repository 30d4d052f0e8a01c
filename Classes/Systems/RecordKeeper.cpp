/*
 * Loads the record at the start of a run and saves it later, deciding what happens when the file
 * is damaged. A short or unreadable file is moved aside; if that fails, `s_state` blocks each save
 * for the rest of the run so the file is not overwritten. load resets that state, so it has to
 * come before the run's saves.
 */
#include "Systems/RecordKeeper.h"

#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/RecordFile.h"

#include <cstdio>
#include <cstring>

namespace {

struct RunState {
    bool blocked = false;
    bool lastFailed = false;
    bool failureTold = false;
    std::string setAside;
};

// Shared by load and save; the query methods only read it.
RunState s_state;

// The whole story with paths on standard error; a short toast in the player's language
// (the toast font holds the Chinese texts' characters, see the generator's GameTexts).
void tellPlayer(const std::string& details, const std::string& english, const std::string& chinese)
{
    std::fprintf(stderr, "tankgame: %s\n", details.c_str());
    JniUtility::showToast(languagePath == "zh/" ? chinese : english);
}

} // namespace

RecordKeeper::Loaded RecordKeeper::load(const std::string& path, SaveRecord& into, const SaveRecord& defaults)
{
    s_state = RunState{};
    // Starting from the defaults matters for a short file: if it holds 200 bytes, bytes 200 to 511
    // keep their default values.
    SaveRecord read = defaults;
    const RecordFile::ReadResult result = RecordFile::read(path, &read, sizeof(read));
    switch (result.status) {
    case RecordFile::Status::Read:
        into = read;
        return Loaded::Whole;
    case RecordFile::Status::Missing:
        into = defaults;
        return Loaded::Nothing;
    case RecordFile::Status::Short:
        // The bytes it had, the defaults for the rest.
        into = read;
        break;
    case RecordFile::Status::Unreadable:
        into = defaults;
        break;
    }
    std::string error;
    // An empty path is the sign of failure, with the reason in `error`.
    s_state.setAside = RecordFile::setAside(path, error);
    if (s_state.setAside.empty()) {
        s_state.blocked = true;
        s_state.failureTold = true; // this message already says it
        tellPlayer("the saved game '" + path + "' cannot be read (" + result.reason + ") nor moved aside (" + error +
                       "); playing from a new game, which will not be saved",
                   "The saved game cannot be read or moved: this game will not be saved.",
                   "存档无法读取也无法移开,本次游戏不会保存。");
    } else {
        tellPlayer("the saved game '" + path + "' cannot be read (" + result.reason + "); it was kept as '" +
                       s_state.setAside + "' and the game goes on from the defaults",
                   "The saved game was damaged: it was kept aside and a new game begins.",
                   "存档已损坏,已另存备份,将开始新游戏。");
    }
    return Loaded::Damaged;
}

bool RecordKeeper::save(const std::string& path, const SaveRecord& record)
{
    std::string error;
    // Nothing is written in this case, yet it still counts as a failed save below.
    if (s_state.blocked) {
        error = "the saved game that could not be read is still in its place";
    } else if (RecordFile::writeAtomically(path, &record, sizeof(record), error)) {
        // A later success clears an earlier failure, so lastSaveFailed speaks of the latest try.
        // `failureTold` stays set, which keeps the message to one per run.
        s_state.lastFailed = false;
        return true;
    }
    s_state.lastFailed = true;
    if (!s_state.failureTold) {
        s_state.failureTold = true;
        tellPlayer("cannot save the game to '" + path + "': " + error, "Cannot save the game: " + error,
                   "无法保存游戏:" + error);
    }
    return false;
}

bool RecordKeeper::lastSaveFailed() { return s_state.lastFailed; }

bool RecordKeeper::savingBlocked() { return s_state.blocked; }

const std::string& RecordKeeper::setAsidePath() { return s_state.setAside; }
