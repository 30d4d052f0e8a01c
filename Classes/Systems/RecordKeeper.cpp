#include "Systems/RecordKeeper.h"

#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/RecordFile.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

struct RunState {
    bool blocked = false;
    bool lastFailed = false;
    bool failureTold = false;
    std::string setAside;
};

RunState s_state;
// Saving was turned off from outside; the next load (the run's start) keeps it off.
bool s_offBeforeLoad = false;

// The whole story with paths on standard error; a short toast in the player's language
// (the toast font holds the Chinese texts' characters, see the generator's GameTexts).
void tellPlayer(const std::string& details, const std::string& english, const std::string& chinese)
{
    std::fprintf(stderr, "tankgame: %s\n", details.c_str());
    JniUtility::showToast(languagePath == "zh/" ? chinese : english);
}

// Saving is off for the run: told once here, and any later failed save says nothing more.
void stopSaving(const std::string& details, const std::string& english, const std::string& chinese)
{
    s_state.blocked = true;
    s_state.lastFailed = true;
    s_state.failureTold = true;
    tellPlayer(details, english, chinese);
}

} // namespace

RecordKeeper::Loaded RecordKeeper::load(const std::string& path, SaveRecord& into, const SaveRecord& defaults)
{
    // Saving turned off before the load (the data folder, say) holds for the run; it was told.
    const bool offBefore = std::exchange(s_offBeforeLoad, false);
    s_state = RunState{};
    s_state.blocked = s_state.lastFailed = s_state.failureTold = offBefore;
    SaveRecord read = defaults;
    const RecordFile::ReadResult result = RecordFile::read(path, &read, sizeof(read));
    switch (result.status) {
    case RecordFile::Status::Read:
        into = read;
        return Loaded::Whole;
    case RecordFile::Status::Missing:
        into = defaults;
        return Loaded::Nothing;
    case RecordFile::Status::Unavailable:
        // It may be whole and only out of reach for now: a new game must not replace it.
        into = defaults;
        if (!s_state.blocked) {
            stopSaving("the saved game cannot be read just now (" + result.reason +
                           "); it is left as it is and this run will not be saved",
                       "The saved game cannot be read now: this game will not be saved.",
                       "存档无法读取,本次游戏不会保存。");
        }
        return Loaded::Damaged;
    case RecordFile::Status::Short:
        // The bytes it had, the defaults for the rest.
        into = read;
        break;
    case RecordFile::Status::Unreadable:
        into = defaults;
        break;
    }
    if (s_state.blocked) {
        return Loaded::Damaged; // nothing is saved this run, so nothing needs its place
    }
    std::string error;
    s_state.setAside = RecordFile::setAside(path, error);
    if (s_state.setAside.empty()) {
        stopSaving("the saved game '" + path + "' cannot be read (" + result.reason + ") nor moved aside (" + error +
                       "); playing from a new game, which will not be saved",
                   "The saved game cannot be read or moved: this game will not be saved.",
                   "存档无法读取也无法移开,本次游戏不会保存。");
    } else {
        const int pruned = RecordFile::pruneSetAside(path, kSetAsideKept);
        tellPlayer("the saved game '" + path + "' cannot be read (" + result.reason + "); it was kept as '" +
                       s_state.setAside + "' and the game goes on from the defaults" +
                       (pruned > 0 ? " (the oldest " + std::to_string(pruned) + " kept copies were removed)" : ""),
                   "The saved game was damaged: it was kept aside and a new game begins.",
                   "存档已损坏,已另存备份,将开始新游戏。");
    }
    return Loaded::Damaged;
}

void RecordKeeper::startRun()
{
    s_state = RunState{};
    s_offBeforeLoad = false;
}

void RecordKeeper::goOnWithoutSaving(const std::string& details)
{
    const bool told = s_offBeforeLoad || s_state.blocked;
    s_offBeforeLoad = true;
    if (!told) {
        stopSaving(details, "This game cannot be saved: it goes on without saving.", "无法保存游戏,本次游戏不会保存。");
    }
}

bool RecordKeeper::save(const std::string& path, const SaveRecord& record)
{
    std::string error;
    if (s_state.blocked) {
        error = "saving is off for this run";
    } else if (RecordFile::writeAtomically(path, &record, sizeof(record), error)) {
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
