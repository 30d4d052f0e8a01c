#include "Systems/Global.h"

#include "Systems/AudioHelper.h"
#include "Systems/GameTexts.h"
#include "Systems/LanguagePath.h"
#include "Systems/RecordFile.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <limits>

namespace Global {

SaveRecord data{};
bool isGamePause = false;
eng::ValueMap payInfo;

const int taskNum[SaveRecord::kTaskCount] = {100, 50, 10, 10, 1, 1, 1, 1, 1, 1,
                                             1,   1,  1,  1,  100, 150, 200, 300, 1, 1};
const int goldNum[SaveRecord::kTaskCount] = {100,  100,  200,  500,  100, 4000, 8000, 500,  1000, 2000,
                                             2000, 2000, 2000, 200,  500, 600,  800,  1000, 5000, 8000};
std::string_view taskName(int taskId)
{
    if (taskId < 0 || taskId >= SaveRecord::kTaskCount) {
        return {};
    }
    const GameTexts::Text& name = GameTexts::kTaskNames[static_cast<std::size_t>(taskId)];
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
    if (!RecordFile::read(recordPath(), &data, sizeof(data))) {
        resetData();
        return 0;
    }
    applySoundSwitches();
    isGamePause = false;
    return 1;
}

void resetData()
{
    data.controlMode = 2;
    data.musicOn = 1;
    data.soundOn = 1;
    data.battleGuideShown = 0;
    data.guideStep = 1;
    data.gold = 500;
    data.diamond = 0;
    data.tankType = 1;
    data.tankLevel = 1;
    data.dailyCount = 0;
    data.dailyTime = 0;
    data.maxMap = 1;
    data.maxLevel = 1;
    data.curMap = 1;
    data.curLevel = 1;
    data.bulletsNum = 2;
    data.fireRainNum = 2;
    data.thunderNum = 2;
    for (int i = 0; i < SaveRecord::kTankCount; ++i) {
        TankRecord& t = data.tanks[i];
        t.tankId = i + 1;
        t.level = 1;
        t.reserved = 0;
        t.unlocked = i == 0 ? 1 : 0;
    }
    for (int i = 0; i < SaveRecord::kTaskCount; ++i) {
        TaskRecord& t = data.tasks[i];
        t.taskId = i;
        t.reward = goldNum[i];
        t.progress = 0;
        t.target = taskNum[i];
        t.reached = 0;
        t.claimed = 0;
    }
    applySoundSwitches();
    saveCurrentData();
}

void saveCurrentData() { RecordFile::writeAtomically(recordPath(), &data, sizeof(data)); }

void addClamped(std::int32_t& value, std::int64_t delta)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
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
