/*
 * Sets up a battle on small generated files. SetUp puts the global state in order and installs the
 * audio recorder; a test may then change Global::data, writes the battle's files and calls
 * startBattle last, because the battle reads both as it is created. The remaining helpers look at
 * the result: the saved file, the display and the log of music.
 */
#include "tests/game/Screens/GameSceneFixture.h"

#include "Controller/BattleState.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace scene_test {

namespace {

// writeMap also spells 32 out as the tile size in the file's text, so the two must change
// together.
constexpr int kTileSize = 32;

// Every child the battle looks up, with no pictures; the buttons apart so each can be tapped.
constexpr const char* kHudLayout = R"({
  "version": 1,
  "root": { "type": "Panel", "name": "root", "size": [800, 480], "children": [
    { "type": "Panel", "name": "mainBg", "size": [800, 80], "position": [0, 400], "children": [
      { "type": "Panel", "name": "mainMenu", "size": [800, 80], "children": [
        { "type": "Panel", "name": "bossVs", "size": [40, 40] },
        { "type": "Panel", "name": "goldBg", "size": [40, 40] },
        { "type": "Panel", "name": "bossIcon", "size": [40, 40] },
        { "type": "Panel", "name": "powerIcon", "size": [40, 40] },
        { "type": "Button", "name": "mainBtn", "size": [40, 40], "position": [740, 20] },
        { "type": "Button", "name": "shopBtn", "size": [40, 40], "position": [680, 20] }
      ] },
      { "type": "LoadingBar", "name": "playerHp", "percent": 100 },
      { "type": "LoadingBar", "name": "playerPower", "percent": 100 },
      { "type": "LoadingBar", "name": "bossHp", "percent": 100 }
    ] },
    { "type": "Panel", "name": "mapDistance", "size": [270, 20], "position": [265, 380], "children": [
      { "type": "Panel", "name": "mapMark", "size": [10, 10], "position": [5, 5] }
    ] },
    { "type": "Button", "name": "bulletsIcon", "size": [80, 80], "position": [500, 10] },
    { "type": "Button", "name": "firerainIcon", "size": [80, 80], "position": [600, 10] },
    { "type": "Button", "name": "thunderIcon", "size": [80, 80], "position": [700, 10] },
    { "type": "Panel", "name": "combBg", "size": [100, 40] }
  ] }
})";

} // namespace

void GameSceneFixture::SetUp()
{
    ResourceFixture::SetUp();
    BattleState::resetToProcessStart();
    eng::AudioEngine::setInstance(&audio);
    AudioHelper::getInstance()->setMusicOn(true);
    AudioHelper::getInstance()->setSoundOn(true);
    languagePath = "en/";
    eng::FileUtils::getInstance()->addSearchPath(writableDir().string(), true);

    Global::data = SaveRecord{};
    Global::data.curMap = Global::data.maxMap = 1;
    Global::data.curLevel = Global::data.maxLevel = 1;
    Global::data.tankType = 1;
    Global::data.tankLevel = 1;
    Global::data.gold = 120;
    // With 0 here a new battle would open with the guide and start out paused.
    Global::data.battleGuideShown = 1;
    Global::isGamePause = false;
}

// The battle is cleaned up first, while the resources and the audio are still in place. The engine
// pointer is cleared last, since audio is a member of this fixture and dies with it.
void GameSceneFixture::TearDown()
{
    if (GameScene* battle = GameScene::getInstance()) {
        battle->cleanupGameData();
    }
    BattleState::resetToProcessStart();
    ResourceFixture::TearDown();
    AudioHelper::destroyInstance();
    eng::AudioEngine::setInstance(nullptr);
}

void GameSceneFixture::writeMap(int map, int widthInPoints) const
{
    // Whole tiles only: 4800 gives 150 columns, while 1000 would give 31 and a map of 992 points.
    const int columns = widthInPoints / kTileSize;
    std::string ids;
    for (int i = 0; i < columns; ++i) {
        // The comma comes before every id but the first, so three columns read 0,0,0. In a TMX
        // file id 0 is an empty cell.
        ids += i == 0 ? "0" : ",0";
    }
    const std::string m = std::to_string(map);
    writeFile("maps/map_" + m + "/map_" + m + ".tmx",
              "<?xml version=\"1.0\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" width=\"" +
                  std::to_string(columns) + "\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">\n"
                                            "<layer name=\"ground\" width=\"" +
                  std::to_string(columns) +
                  "\" height=\"1\"><data encoding=\"csv\">" + ids + "</data></layer>\n</map>\n");
}

void GameSceneFixture::writeBattleFiles(int map, int widthInPoints) const
{
    writeMap(map, widthInPoints);
    const std::string m = std::to_string(map);
    writeFile("maps/map_" + m + "/sky_" + m + ".jpg", testing_support::solidJpeg(1000, 8, 40, 80, 200));
    writeFile("maps/map_" + m + "/middle_" + m + ".png", testing_support::solidPng(1000, 8));
    // The layout is JSON text although the file name ends in csb.
    writeFile("en/ui/csb/mainUI.csb", kHudLayout);
    writeFile("en/ui/common/ui_gold_number_bar.png", testing_support::solidPng(150, 20));
    for (const char* music : {"game_music", "ui_music", "danger", "boss_music", "gold"}) {
        writeFile(std::string("sounds/") + music + ".mp3", "ID3");
    }
}

GameScene* GameSceneFixture::startBattle()
{
    const eng::Ptr<eng::Scene> scene = GameScene::createScene();
    if (!scene) {
        return nullptr;
    }
    // The first battle gets no frame here. A later one replaces the running scene and gets one
    // step, so that the switch is done before getInstance is asked. The returned pointer is not
    // owned, and one from an earlier call may be dead.
    if (director().getRunningScene() == nullptr) {
        director().runWithScene(scene.get());
    } else {
        director().replaceScene(scene.get());
        step(1);
    }
    return GameScene::getInstance();
}

SaveRecord GameSceneFixture::savedRecord() const
{
    // Starts zeroed and stays so if the file cannot be opened, so a test can read 0 as nothing
    // saved.
    SaveRecord record{};
    std::ifstream in(writableDir() / Global::kRecordFileName, std::ios::binary);
    in.read(reinterpret_cast<char*>(&record), sizeof record);
    return record;
}

eng::Node* GameSceneFixture::hud(const std::string& name) const
{
    GameScene* battle = GameScene::getInstance();
    return battle != nullptr && battle->getHudRoot() != nullptr ? battle->getHudRoot()->findDescendantByName(name)
                                                                : nullptr;
}

bool GameSceneFixture::musicWas(const std::string& file, bool loop) const
{
    // Searches the whole log, so it is true for music that started at some time in the test, even
    // if other music has replaced it since.
    const auto& calls = audio.calls();
    return std::any_of(calls.begin(), calls.end(), [&](const eng::RecordingAudioEngine::Call& call) {
        return call.op == eng::RecordingAudioEngine::Op::PlayMusic && call.path == file && call.loop == loop;
    });
}

} // namespace scene_test
