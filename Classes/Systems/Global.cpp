/*
 * Keeps the live record and moves it between memory and disk through RecordKeeper. Loading fills
 * the record and then sets the audio switches from it. Boss practice sets a copy aside, and while
 * that copy exists saving does nothing; ending the practice puts the copy back. The task and tank
 * lookups check their number and hand out pointers into the live record, so a write through them
 * changes it directly.
 */
#include "Systems/Global.h"

#include "Systems/AudioHelper.h"
#include "Systems/GameTexts.h"
#include "Systems/LanguagePath.h"
#include "Systems/RecordKeeper.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

namespace Global {

SaveRecord data{};
bool isGamePause = false;
eng::ValueMap payInfo;

// Indexed by task number, in step with goldNum below: task 0 has target 100 and reward 100, task
// 19 has target 1 and reward 8000.
const int taskNum[SaveRecord::kTaskCount] = {100, 50, 10, 10, 1, 1, 1, 1, 1, 1,
                                             1, 1, 1, 1, 100, 150, 200, 300, 1, 1};
const int goldNum[SaveRecord::kTaskCount] = {100, 100, 200, 500, 100, 4000, 8000, 500, 1000, 2000,
                                             2000, 2000, 2000, 200, 500, 600, 800, 1000, 5000, 8000};
std::string_view taskName(int taskId)
{
    if (taskId < 0 || taskId >= SaveRecord::kTaskCount) {
        return {};
    }
    const GameTexts::Text& name = GameTexts::kTaskNames[static_cast<std::size_t>(taskId)];
    // A path other than "en/" gives the Chinese name.
    return languagePath == "en/" ? name.en : name.zh;
}

namespace {

void applySoundSwitches()
{
    AudioHelper* audio = AudioHelper::getInstance();
    audio->setMusicOn(data.musicOn != 0);
    audio->setSoundOn(data.soundOn != 0);
}

} // namespace

std::string recordPath() { return eng::FileUtils::getInstance()->getWritablePath() + kRecordFileName; }

int initLoadData()
{
    const RecordKeeper::Loaded loaded = RecordKeeper::load(recordPath(), data, defaultRecord());
    applySoundSwitches();
    isGamePause = false;
    // Only this outcome saves the defaults here; the return value is 1 for Whole alone.
    if (loaded == RecordKeeper::Loaded::Nothing) {
        saveCurrentData();
    }
    return loaded == RecordKeeper::Loaded::Whole ? 1 : 0;
}

SaveRecord defaultRecord()
{
    SaveRecord r{};
    r.controlMode = 2;
    r.musicOn = 1;
    r.soundOn = 1;
    r.battleGuideShown = 0;
    r.guideStep = 1;
    r.gold = 500;
    r.diamond = 0;
    r.tankType = 1;
    r.tankLevel = 1;
    r.dailyCount = 0;
    r.dailyTime = 0;
    r.maxMap = 1;
    r.maxLevel = 1;
    r.curMap = 1;
    r.curLevel = 1;
    r.bulletsNum = 2;
    r.fireRainNum = 2;
    r.thunderNum = 2;
    for (int i = 0; i < SaveRecord::kTankCount; ++i) {
        TankRecord& t = r.tanks[i];
        // Slots count from 0 and tank numbers from 1, so slot 0 is tank 1, the only one unlocked
        // at the start.
        t.tankId = i + 1;
        t.level = 1;
        t.reserved = 0;
        t.unlocked = i == 0 ? 1 : 0;
    }
    for (int i = 0; i < SaveRecord::kTaskCount; ++i) {
        TaskRecord& t = r.tasks[i];
        t.taskId = i;
        t.reward = goldNum[i];
        t.progress = 0;
        t.target = taskNum[i];
        t.reached = 0;
        t.claimed = 0;
    }
    return r;
}

void resetData()
{
    // The bytes no field names (byte 7, each task's last two) keep what they hold.
    SaveRecord fresh = defaultRecord();
    fresh.reserved = data.reserved;
    for (int i = 0; i < SaveRecord::kTaskCount; ++i) {
        std::copy(std::begin(data.tasks[i].reserved), std::end(data.tasks[i].reserved), fresh.tasks[i].reserved);
    }
    data = fresh;
    // Reads the switches from data, so it has to follow the assignment.
    applySoundSwitches();
    saveCurrentData();
}

namespace {

// The record as a practice found it, while one is on.
std::optional<SaveRecord>& practiceCopy()
{
    static std::optional<SaveRecord> copy;
    return copy;
}

} // namespace

// During a practice this reports success without writing, so callers need no check of their own.
bool saveCurrentData() { return practising() || RecordKeeper::save(recordPath(), data); }

void beginPractice()
{
    // A second begin must not replace the first copy, or changes made during the practice would
    // survive its end.
    if (!practising()) {
        practiceCopy() = data;
    }
}

void endPractice()
{
    if (practising()) {
        data = *practiceCopy();
        practiceCopy().reset();
    }
}

bool practising() { return practiceCopy().has_value(); }

void addClamped(std::int32_t& value, std::int64_t delta)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The sum is made in 64 bits and clamped before narrowing: 2147483600 plus 100 gives
    // 2147483647.
    value = static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(value) + delta, kMin, kMax));
}

TankRecord* tankRecord(int tankId)
{
    if (tankId < 1 || tankId > SaveRecord::kTankCount) {
        return nullptr;
    }
    return &data.tanks[tankId - 1];
}

TaskRecord* taskRecord(int taskId)
{
    if (taskId < 0 || taskId >= SaveRecord::kTaskCount) {
        return nullptr;
    }
    return &data.tasks[taskId];
}

} // namespace Global
