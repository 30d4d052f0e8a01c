/*
 * Plays battles without a window by pointing the process-wide engine singletons at this object's
 * own renderer and audio recorder. A battle starts with begin, which swaps in a new scene and
 * pilot; each frame is then steerFrame followed by runFrame. They share _frames, the number the
 * pilot is given before a frame and which goes up after it.
 */
#include "app/PilotBattle.h"

#include "app/MainLoop.h"
#include "Screens/GameScene.h"
#include "Systems/Global.h"

#include "engine/app/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace app {

std::unique_ptr<PilotBattle> PilotBattle::launch(const std::string& assetsDir, const std::string& dataDir,
                                                 std::uint64_t seed)
{
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<PilotBattle> battle(new PilotBattle());
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoot(assetsDir);
    files->setWritablePath(dataDir);
    eng::Application::getInstance()->setCurrentLanguage(eng::LanguageType::English);
    // Seeded once per launch: begin does not seed again.
    eng::Random::seed(seed);
    GameScene::setKillClock(battleClock);
    eng::AudioEngine::setInstance(&battle->_audio);
    eng::Director::getInstance()->setRenderer(&battle->_nothing);
    if (!battle->_delegate.didFinishLaunching()) {
        // Dropping `battle` here runs the destructor, which takes the singletons' pointers back.
        return nullptr;
    }
    return battle;
}

PilotBattle::~PilotBattle()
{
    // The director goes first, while the renderer, the audio recorder and the kill clock it may
    // still reach are in place.
    eng::Director::destroyInstance();
    GameScene::setKillClock(nullptr);
    eng::AudioEngine::setInstance(nullptr);
    eng::FileUtils::destroyInstance();
}

bool PilotBattle::begin(const Setup& setup)
{
    eng::Director* director = eng::Director::getInstance();
    // The held finger is lifted while the old scene can still receive the touch.
    if (_pilot) {
        for (const TouchInput& touch : _pilot->release(_frames)) {
            dispatchTouch(touch);
        }
    }
    // The old battle is gone for good before the new one is made.
    director->replaceScene(eng::Scene::create().get());
    director->mainLoop(kFrameSeconds);
    _audio.clear();

    // Set before createScene, which takes no arguments.
    Global::data.curMap = setup.map;
    Global::data.curLevel = setup.level;
    Global::data.tankType = setup.tankType;
    Global::data.tankLevel = setup.tankLevel;
    eng::Ptr<eng::Scene> scene = GameScene::createScene();
    if (!scene) {
        return false;
    }
    director->replaceScene(scene.get());
    _pilot = std::make_unique<Pilot>(setup.pilot);
    _frames = 0;
    return true;
}

void PilotBattle::steerFrame()
{
    if (_pilot) {
        for (const TouchInput& touch : _pilot->decide(_frames)) {
            dispatchTouch(touch);
        }
    }
}

void PilotBattle::runFrame()
{
    eng::Director::getInstance()->mainLoop(kFrameSeconds);
    ++_frames;
}

PilotBattle::Result PilotBattle::playOut(std::uint64_t maxFrames)
{
    // The limit counts from begin, not from this call: with 100 frames already run, a limit of 600
    // allows at most 500 more.
    while (_frames < maxFrames && outcome() == BattleOutcome::Playing) {
        steerFrame();
        runFrame();
    }
    return result();
}

PilotBattle::Result PilotBattle::result() const
{
    Result r;
    r.outcome = outcome();
    r.frames = _frames;
    r.decidedFrame = _pilot ? _pilot->decidedFrame() : 0;
    r.relives = _pilot ? _pilot->relives() : 0;
    // With no battle scene these fields keep their zero defaults.
    if (const GameScene* scene = GameScene::getInstance()) {
        r.playTime = scene->getPlayTime();
        r.kills = scene->getKillNum();
        r.mapLength = scene->getMapLength();
        if (const Player* tank = scene->getTank()) {
            r.tankHp = tank->getHp();
        }
    }
    return r;
}

} // namespace app
