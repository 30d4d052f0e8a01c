/*
 * Runs one battle from its set-up to its end. init() clears what an earlier battle left in the
 * shared controllers, then builds map, tank, scope and controls; update() scrolls the map until
 * its end brings the boss warning, and from then on follows the boss's health. Battle objects
 * reach the scene through Link, which createScene() registers with Battle, not through the scene
 * class itself. A win is recorded after a delay, a defeat opens an offer. Pausing keeps the
 * stopped targets in two lists, and resumeGame() must run to wake them.
 */
#include "Screens/GameScene.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EffectController.h"
#include "Controller/EffectManager.h"
#include "Controller/EnemyController.h"
#include "Controller/PlayRules.h"
#include "Controller/GameController.h"
#include "Entities/FrameAnimation.h"
#include "Screens/LevelProgress.h"
#include "Screens/TankSetup.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"
#include "Systems/ShotSheet.h"
#include "Systems/TaskCounter.h"
#include "Widgets/DynamicChange.h"
#include "Widgets/MaskLayer.h"

#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTankLevels = 3;

constexpr const char* kGameMusic = "sounds/game_music.mp3";
constexpr const char* kUiMusic = "sounds/ui_music.mp3";
constexpr const char* kDangerMusic = "sounds/danger.mp3";
constexpr const char* kBossMusic = "sounds/boss_music.mp3";

// The first sheet has no language folder in front, the others do.
constexpr const char* kExplosionSheet = "anims/expolde.plist";
constexpr const char* kLanguageSheets[] = {
    "ui/bullet/skills.plist",
    "ui/boss/lightning.plist",
    "ui/drop/drops.plist",
    "ui/player/tank.plist",
};

constexpr float kBarSeconds = 0.5f;
constexpr float kWinDelay = 3.0f;
constexpr float kTopBarSlide = 40.0f;
constexpr float kTopBarSeconds = 2.0f;
constexpr float kWarningSeconds = 4.0f;
constexpr int kWarningBlinks = 6;
constexpr eng::Vec2 kWarningPoint{400.0f, 320.0f};

// The pattern takes the map number twice, for folder and file: map 2 with the sky pattern gives
// "maps/map_2/sky_2.jpg".
std::string mapFile(const char* pattern, int map)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, map, map);
    return name;
}

// Width of a picture; 0 (recorded as missing) when it cannot be read.
float pictureWidth(const std::string& file)
{
    const eng::Ptr<eng::Sprite> probe = eng::Sprite::create(file);
    return probe ? probe->getContentSize().width : 0.0f;
}

// Copies of a picture side by side from x = 0 while k < count, with the given anchor and y.
void tile(eng::Node& layer, const std::string& file, float width, float count, const eng::Vec2& anchor, float y)
{
    if (width <= 0.0f) {
        return;
    }
    // The count may be fractional and is rounded up in effect: 2.4 gives k = 0, 1 and 2, so three
    // copies and no gap at the end.
    for (int k = 0; static_cast<float>(k) < count; ++k) {
        const eng::Ptr<eng::Sprite> copy = eng::Sprite::create(file);
        if (!copy) {
            return;
        }
        copy->setAnchorPoint(anchor);
        copy->setPosition(static_cast<float>(k) * width, y);
        layer.addChild(copy);
    }
}

eng::Ptr<eng::Node> emptyLayer()
{
    eng::Ptr<eng::Node> layer = eng::Node::create();
    layer->setAnchorPoint({0.0f, 0.0f});
    layer->setPosition(0.0f, 0.0f);
    return layer;
}

// Keeps the order of what is already there and adds a target once at most, so pausing twice does
// not list it twice.
template <typename T>
void appendNew(std::vector<eng::Ptr<T>>& kept, const std::vector<eng::Ptr<T>>& added)
{
    for (const eng::Ptr<T>& target : added) {
        if (std::find(kept.begin(), kept.end(), target) == kept.end()) {
            kept.push_back(target);
        }
    }
}

} // namespace

// What the battle objects ask of this scene while it runs.
class GameScene::Link final : public Battle {
public:
    // The scene owns its Link and the Link holds a plain reference back, so neither outlives the
    // other in use; Battle gets just a raw pointer, which the scene's destructor withdraws.
    explicit Link(GameScene& scene) : _scene(scene) {}
    GameScene& scene() const { return _scene; }

    bool hasScene() const override { return true; }
    bool isShown() const override { return _scene.isRunning(); }
    float playTime() const override { return _scene.getPlayTime(); }
    // Combos count in a practice too, but the task counters, which belong to the player's
    // progress, are left alone there.
    void countKill(int kind) override
    {
        _scene.checkIsComb();
        if (!PlayRules::practice()) {
            TaskCounter::enemyKilled(kind);
        }
    }
    bool isRushing() const override { return _scene.isRushing; }
    float rushTime() const override { return _scene.rushTime; }
    bool startRushKill() override { return _scene.startRushKill(); }
    bool isGameOver() const override { return _scene.isGameOver; }
    void setGameOver() override { _scene.isGameOver = true; }
    bool isBossDead() const override { return _scene.isBossDead; }
    void bossDead() override { _scene.bossDead(); }
    void gameOver(bool win) override { _scene.gameOver(win); }
    void addGold(int amount) override { _scene.addGold(amount); }
    eng::Node* hpBar() const override { return _scene._playerHp; }
    void tankHit() override { _scene.rumbleForHit(); }
    eng::Node* powerBar() const override { return _scene._playerPower; }

private:
    GameScene& _scene;
};

namespace {

// A function-local static is built on first use, so a hook can be set before any scene exists and
// stays set from one battle to the next.
std::function<NewBests(const BattleResult&)>& endHook()
{
    static std::function<NewBests(const BattleResult&)> hook;
    return hook;
}

std::function<void()>& startHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

// ---------------------------------------------------------------- creation

eng::Ptr<eng::Scene> GameScene::createScene()
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    eng::Ptr<GameScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    // Has to follow create(): init() clears the running battle twice, in cleanupGameData() and in
    // reset(), so a link registered earlier would be lost. Until this line getInstance() does not
    // find the new scene.
    Battle::setRunning(layer->_link.get());
    scene->addChild(layer);
    return scene;
}

eng::Ptr<GameScene> GameScene::create() { return eng::createWithInit<GameScene>(); }

GameScene::GameScene() : _link(std::make_unique<Link>(*this)) {}

// Null when no battle is running or when the running one is not backed by a GameScene; the cast to
// Link tells them apart.
GameScene* GameScene::getInstance()
{
    auto* link = dynamic_cast<Link*>(&Battle::running());
    return link != nullptr ? &link->scene() : nullptr;
}

GameScene::~GameScene()
{
    // A newer battle may have registered its own link by now, and that one must stay.
    if (Battle::isRunning(_link.get())) {
        Battle::setRunning(nullptr);
    }
}

// The level is clamped first, so an out-of-range number still gives the kind of a real level's
// boss.
int GameScene::bossKindForLevel(int level) { return kBossKindBase + LevelProgress::clampLevel(level); }

// The order matters: the old battle is cleared before the new controllers are set up, the record
// is repaired before anything reads the map or tank from it, and the tank must exist before
// createScope() hands it the scope. Returns false when the base layer, the bullet sheet or the
// tank fails.
bool GameScene::init()
{
    if (startHook()) {
        startHook()();
    }
    if (!Layer::init()) {
        return false;
    }
    cleanupGameData();
    // A damaged record still plays a real level.
    Global::data.curMap = _map = LevelProgress::clampMap(Global::data.curMap);
    Global::data.curLevel = _level = LevelProgress::clampLevel(Global::data.curLevel);
    // An unknown tank becomes the first one, which every player owns.
    if (Global::tankRecord(Global::data.tankType) == nullptr) {
        Global::data.tankType = 1;
    }
    // The level is forced into 1 to 3, so a stored 0 becomes 1 and a stored 7 becomes 3.
    Global::data.tankLevel = std::clamp(Global::data.tankLevel, 1, kTankLevels);
    if (!loadFrameSheets()) {
        return false;
    }

    _guideLayer = MaskLayer::create();
    if (_guideLayer) {
        addChild(_guideLayer, kOverlayZOrder);
    }
    // Drops the tank, boss and map pointers, so it has to come before loadMap() and createTank()
    // fill them.
    reset();
    loadMap();

    EffectController::init(this);
    DropController::init(this);
    BulletController::init(this);
    EnemyController::init(this);
    EffectManager::init(this);

    AudioHelper::getInstance()->pauseMusic();
    createTank();
    if (!_tank) {
        return false;
    }
    createScope();
    loadGameUI();
    animateTankBars();
    // A practice starts at the boss. The scroll moves the map layers and the progress mark, so it
    // waits until the map and the controls are there.
    if (PlayRules::practice()) {
        skipToBoss();
    }
    showLevelTip();
    JniUtility::showBanner();
    return true;
}

// Just one missing frame makes this fail: the first bullet of the chosen tank, for tank 2
// "player_bullet_2_1.png". Other sheets may be absent and the battle still starts. The tank type
// must already be valid, since it is part of the name.
bool GameScene::loadFrameSheets()
{
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kExplosionSheet);
    ShotSheet::load();
    for (const char* sheet : kLanguageSheets) {
        frames->addSpriteFramesWithFile(languagePath + sheet);
    }
    // Without the tank's bullets no aircraft can fall, and the battle would never end.
    const bool bullets =
        frames->findSpriteFrame(FrameAnimation::formatName("player_bullet_%d_1.png", Global::data.tankType)) != nullptr;
    if (!bullets) {
        std::fprintf(stderr, "tankgame: the battle cannot start: its bullet sheet '%s' is missing or damaged\n",
                     (languagePath + ShotSheet::inForce()).c_str());
    }
    return bullets;
}

// Puts the flags, the rush clock and the combo back to their starting values and forgets the
// scene's objects. It also stops the frame update, which onEnter() schedules again.
void GameScene::reset()
{
    mapSpeed = kMapSpeed;
    rushTime = kRushSeconds;
    combNum = 0;
    lastKillTime = 0.0;
    isGameOver = false;
    isBossCome = false;
    isBossDead = false;
    isRushing = false;
    _winPending = false;
    _awardDue = false;
    _tank = nullptr;
    _boss = nullptr;
    _tiledMap = nullptr;
    _rushLayer = nullptr;
    Battle::setRunning(nullptr);
    unscheduleUpdate();
}

void GameScene::loadMap()
{
    eng::Ptr<eng::Node> map = eng::TMXTiledMap::create(mapFile("maps/map_%d/map_%d.tmx", _map));
    if (!map) {
        // Recorded as missing by the loader; a screen-wide stand-in brings the boss at once.
        map = eng::Node::create();
        map->setContentSize({kScreenWidth, eng::Director::kDesignHeight});
    }
    map->setAnchorPoint({0.0f, 0.0f});
    map->setPosition(0.0f, 0.0f);
    addChild(map, kMapZOrder);
    _tiledMap = map;
    // How far the map can travel with the screen still filled. It is 0 for a map no wider than the
    // screen, and scrollMap() then takes its end branch on the first frame.
    mapLength = std::max(0.0f, map->getContentSize().width - kScreenWidth);

    _skyLayer = emptyLayer();
    addChild(_skyLayer, kSkyZOrder);
    _middleLayer = emptyLayer();
    addChild(_middleLayer, kMiddleZOrder);

    // Each layer scrolls at its own rate: enough copies for its whole travel plus one screen.
    const std::string sky = mapFile("maps/map_%d/sky_%d.jpg", _map);
    const float skyWidth = pictureWidth(sky);
    if (skyWidth > 0.0f) {
        tile(*_skyLayer, sky, skyWidth, mapLength / skyWidth * kSkyRate + 1.0f, {0.0f, 1.0f},
             eng::Director::kDesignHeight);
    }
    const std::string middle = mapFile("maps/map_%d/middle_%d.png", _map);
    const float middleWidth = pictureWidth(middle);
    if (middleWidth > 0.0f) {
        // The doubled quotient over three is two thirds of the map's travel, counted in pictures.
        // With a mapLength of 3000 and a width of 800 that is 7.5 / 3 + 1 = 3.5, so four copies
        // are laid.
        tile(*_middleLayer, middle, middleWidth, (mapLength / middleWidth + mapLength / middleWidth) / 3.0f + 1.0f,
             {0.0f, 0.0f}, 0.0f);
    }
}

void GameScene::createTank()
{
    _tank = Player::create();
    if (!_tank) {
        return;
    }
    // The same Player class also serves as the garage's preview; here display mode is switched off
    // for a real fight.
    TankSetup::setDisplayMode(*_tank, false);
    applyTankChoice();
    _tank->setPosition(kTankPoint);
    addChild(_tank, kTankZOrder);
}

// Needs a tank. Type and level go in first because the refresh works on the tank as it then
// stands; onEnter() calls this again in case the garage changed the choice.
void GameScene::applyTankChoice()
{
    _tank->setTankType(Global::data.tankType);
    _tank->setTankLevel(Global::data.tankLevel);
    TankSetup::refreshPlayerState(*_tank);
}

void GameScene::createScope()
{
    _scope = eng::Sprite::create(languagePath + "ui/mainUI/icon_scope.png");
    if (!_scope) {
        // Recorded as missing; the stick still needs something to steer.
        _scope = eng::Sprite::create();
    }
    // Two endless actions run side by side: a one-second pulse between 95 and 105 percent, and a
    // full turn every 2.5 seconds.
    _scope->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.95f), eng::ScaleTo::create(0.5f, 1.05f))));
    _scope->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.5f, 360.0f)));
    _scope->setPosition(kScopePoint);
    addChild(_scope, kTankZOrder);
    TankSetup::setScope(*_tank, _scope.get());
}

// Each bar fills from 0 to the tank's present value in half a second. The cast drops the fraction,
// so 66.7 percent runs to 66. A control the layout lacks is skipped.
void GameScene::animateTankBars()
{
    if (_playerHp != nullptr) {
        const int hp = static_cast<int>(TankSetup::hpPercent(*_tank));
        _playerHp->runAction(DynamicChange::create(kBarSeconds, 0, hp, DynamicChangeType::Progress));
    }
    if (_playerPower != nullptr) {
        const int power = static_cast<int>(TankSetup::powerPercent(*_tank));
        _playerPower->runAction(DynamicChange::create(kBarSeconds, 0, power, DynamicChangeType::Progress));
    }
}

// ---------------------------------------------------------------- the frame

void GameScene::update(float dt)
{
    playTime += dt;
    float step = dt;
    if (isRushing) {
        rushTime -= dt;
        // In a rush the map and the enemy waves get four times the frame's time, while the rush
        // clock and GameController keep the real one: at dt 0.02 the step is 0.08 and rushTime
        // loses 0.02.
        step = 4.0f * dt;
        if (rushTime < 0.0f) {
            endRushKill();
        }
    }
    scrollMap(step);

    // Once the boss is due this scene stops driving EnemyController::update(), and the frame
    // follows the boss's health instead.
    if (!isBossCome) {
        EnemyController::update(step, _tank.get());
    } else {
        updateBossBar();
    }
    GameController::update(dt, _tank.get());
    fadeControlsOverPlay();
    showTankHp();

    // The state is checked after the controllers have run, so a defeat in this frame is handled in
    // this frame, provided the layer is still on stage.
    if (isGameOver && isRunning()) {
        if (_playerHp != nullptr) {
            _playerHp->setPercent(0.0f);
        }
        gameOver(false);
    }
}

void GameScene::scrollMap(float step)
{
    if (!_tiledMap) {
        return;
    }
    const float x = _tiledMap->getPositionX();
    if (x > -mapLength) {
        // The last step stops at the end of the map, so the mark ends exactly on its track.
        const float newX = std::max(x + step * mapSpeed, -mapLength);
        // The distance really covered after the clamp. The back layers use it rather than the raw
        // step, so they stay in proportion to the map on the last, shortened move.
        const float moved = newX - x;
        _skyLayer->setPositionX(_skyLayer->getPositionX() + moved * kSkyRate);
        _middleLayer->setPositionX(_middleLayer->getPositionX() + moved * kMiddleRate);
        _tiledMap->setPositionX(newX);
        mapDistance = -newX;
        placeMapMark();
    } else if (!isBossCome && !isRushing) {
        // Set before the warning, so the next frame cannot start a second one. A rush in progress
        // holds this branch back, and the boss waits until it is over.
        isBossCome = true;
        showBossWarning();
    }
}

// The step is sized to overshoot and the clamp in scrollMap() stops it: with a mapLength of 3000
// and a mapSpeed of -60 it is 51, which would move 3060 and ends at 3000.
void GameScene::skipToBoss()
{
    // One step over the whole map: the next frame finds its end and the boss is on its way.
    scrollMap(mapLength / -mapSpeed + 1.0f);
}

void GameScene::placeMapMark()
{
    if (_mapMark == nullptr) {
        return;
    }
    // Runs from 0 at the start to 1 at the end. A map with no travel counts as finished, which
    // also avoids dividing by zero.
    const float travelled = mapLength > 0.0f ? mapDistance / mapLength : 1.0f;
    _mapMark->setPositionX(travelled * kMarkTravel + kMarkStart);
}

void GameScene::updateBossBar()
{
    // While the warning still blinks there is no boss yet, and after its death the bar keeps its
    // last value.
    if (isBossDead || !_boss || _bossHp == nullptr) {
        return;
    }
    const float maxHp = _boss->getMaxHp();
    // Percent of the boss's full health, so 150 of 600 shows 25; a maximum of 0 shows an empty
    // bar.
    _bossHp->setPercent(maxHp > 0.0f ? _boss->getHp() * 100.0f / maxHp : 0.0f);
}

// ---------------------------------------------------------------- boss

void GameScene::showBossWarning()
{
    eng::Ptr<eng::Sprite> warning = eng::Sprite::create(languagePath + "ui/mainUI/boss_warning.png");
    if (!warning) {
        // An empty sprite stands in for a missing picture, because the sequence that brings the
        // boss runs on this node.
        warning = eng::Sprite::create();
    }
    warning->setPosition(kWarningPoint);
    addChild(warning, kTankZOrder);
    AudioHelper::getInstance()->playMusic(kDangerMusic, false);
    slideTopBar(true);
    // The boss arrives when the four seconds of blinking end. The top bar needs two seconds up and
    // two back, so it is in place again at that moment.
    warning->runAction(eng::Sequence::create(eng::Blink::create(kWarningSeconds, kWarningBlinks),
                                             eng::CallFunc::create([this] { showBoss(); }),
                                             eng::RemoveSelf::create()));
}

void GameScene::showBoss()
{
    AudioHelper::getInstance()->playMusic(kBossMusic, true);
    _boss = EnemyController::addBoss(bossKindForLevel(_level), _tank.get());
}

// The flag stops updateBossBar() from reading the boss, then the top bar changes back to its
// normal display.
void GameScene::bossDead()
{
    isBossDead = true;
    slideTopBar(false);
}

void GameScene::slideTopBar(bool bossDisplay)
{
    if (_mainBg == nullptr) {
        showBossDisplay(bossDisplay);
        return;
    }
    // The display is swapped halfway, while the bar is shifted by 40, and the second move undoes
    // the first exactly. Without a bar the swap happens at once.
    _mainBg->runAction(eng::Sequence::create(
        eng::MoveBy::create(kTopBarSeconds, {0.0f, kTopBarSlide}),
        eng::CallFunc::create([this, bossDisplay] { showBossDisplay(bossDisplay); }),
        eng::MoveBy::create(kTopBarSeconds, {0.0f, -kTopBarSlide})));
}

// ---------------------------------------------------------------- the end

void GameScene::gameOver(bool won)
{
    if (!won) {
        openReliveOffer();
        return;
    }
    // Further win reports during the three-second delay are ignored, so the level is advanced and
    // recorded once.
    if (_winPending) {
        return;
    }
    _winPending = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(kWinDelay), eng::CallFunc::create([this] { winLevel(); })));
}

void GameScene::winLevel()
{
    if (PlayRules::practice()) {
        openWinDialog();
        return;
    }
    // Progress is advanced and the tasks checked before the save, so both go into it. The end hook
    // follows and sets _newBests before the dialog opens. A practice has already returned above
    // and changes no record.
    _awardDue = LevelProgress::advanceAfterWin(Global::data);
    TaskCounter::checkRecord();
    Global::saveCurrentData();
    tellEnd(true);
    openWinDialog();
}

void GameScene::setEndHook(std::function<NewBests(const BattleResult&)> hook) { endHook() = std::move(hook); }

void GameScene::setStartHook(std::function<void()> hook) { startHook() = std::move(hook); }

void GameScene::tellEnd(bool won)
{
    // A practice is no run of the level: no best, no career battle, no kept replay.
    if (endHook() && !PlayRules::practice()) {
        _newBests = endHook()(result(won));
    }
}

// Map and level come from the values fixed in init(), not from Global::data, which winLevel() has
// already passed to advanceAfterWin(); the result therefore names the level that was played.
BattleResult GameScene::result(bool won) const
{
    const BattleSnapshot s = snapshot();
    return BattleResult{.map = s.map,
                        .level = s.level,
                        .won = won,
                        .seconds = s.playTime,
                        .kills = s.killNum,
                        .gold = s.totalGold,
                        .hpLeft = s.tankHp,
                        .maxHp = s.tankMaxHp,
                        .tank = Global::data.tankType,
                        .difficulty = std::string(difficultyName(PlayRules::difficulty()))};
}

// Called at the start of init(), when this scene has no tank yet and the work is to empty the
// shared controllers. Each controller first clears its objects and is then reset, EffectManager
// being reset alone.
void GameScene::cleanupGameData()
{
    unscheduleUpdate();
    if (_tank) {
        _tank->removeFromParent();
        _tank = nullptr;
    }
    Global::isGamePause = false;
    // What a pause kept includes this layer: a battle left while paused would keep itself alive.
    _pausedTargets.clear();
    _pausedActionTargets.clear();
    EffectController::clear();
    DropController::clear();
    BulletController::clear();
    EnemyController::clear();
    // The controllers hold the battle layer; a battle that is left must not be kept alive.
    EffectController::reset();
    DropController::reset();
    BulletController::reset();
    EffectManager::reset();
    EnemyController::reset();
    Battle::setRunning(nullptr);
}

// ---------------------------------------------------------------- pause

void GameScene::pauseGame()
{
    // A layer that is off stage stops nothing, but the pause flag is set all the same, and
    // onEnter() acts on it when the layer comes back.
    if (isRunning()) {
        JniUtility::showPauseBanner();
        eng::Director* director = eng::Director::getInstance();
        // A second pause (coming back from the garage) adds to what is kept, so one resume
        // still wakes everything the first pause stopped.
        appendNew(_pausedTargets,
                  director->getScheduler()->pauseAllTargetsWithMinPriority(eng::Scheduler::kPriorityNonSystemMin));
        appendNew(_pausedActionTargets, director->getActionManager()->pauseAllRunningActions());
        pause();
        AudioHelper::getInstance()->pauseMusic();
    }
    Global::isGamePause = true;
}

void GameScene::resumeGame()
{
    eng::Director* director = eng::Director::getInstance();
    // The lists are moved into locals, which keep the targets alive while they are woken, and the
    // members are emptied so that the next pause starts afresh.
    const std::vector<eng::Ptr<eng::Ref>> targets = std::move(_pausedTargets);
    const std::vector<eng::Ptr<eng::Node>> actionTargets = std::move(_pausedActionTargets);
    _pausedTargets.clear();
    _pausedActionTargets.clear();
    director->getScheduler()->resumeTargets(targets);
    director->getActionManager()->resumeTargets(actionTargets);
    resume();
    AudioHelper::getInstance()->resumeMusic();
    // Listeners are told while isGamePause is still true; the flag falls last.
    eng::NotificationCenter::getInstance()->postNotification(kUpdateDataNotify);
    Global::isGamePause = false;
}

// ---------------------------------------------------------------- stage

void GameScene::cleanup()
{
    Layer::cleanup();
    _pausedTargets.clear();
    _pausedActionTargets.clear();
}

// Pairs with onExit(), which removes both observers again. The update is scheduled before the
// pause check, so that a battle returning from the garage has this new entry stopped as well.
void GameScene::onEnter()
{
    Layer::onEnter();
    eng::NotificationCenter* centre = eng::NotificationCenter::getInstance();
    centre->addObserver(
        this, [this](eng::Ref* sender) { updateData(sender); }, kMoneyChangeNotify);
    centre->addObserver(
        this, [this](eng::Ref* sender) { updateData(sender); }, kUpdateDataNotify);
    scheduleUpdate();
    if (Global::isGamePause) {
        // Back from the garage its pause dialog opened: still paused, maybe another tank.
        pauseGame();
        BulletController::init(this);
        if (_tank) {
            // The preview is a Player too, so the battle's tank is made the current instance again
            // before the new choice is applied to it.
            Player::setInstance(_tank.get());
            applyTankChoice();
        }
    }
    AudioHelper::getInstance()->playMusic(kGameMusic, true);
}

void GameScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    if (Global::data.battleGuideShown != 0 || !_guideLayer) {
        return;
    }
    pauseGame();
    _guideLayer->showGuide([this] { resumeGame(); });
    // Marked as shown and saved as soon as the guide opens, not when it ends, so leaving halfway
    // does not bring it back. The guide's callback is what resumes the battle.
    Global::data.battleGuideShown = 1;
    Global::saveCurrentData();
}

void GameScene::onExit()
{
    eng::NotificationCenter* centre = eng::NotificationCenter::getInstance();
    centre->removeObserver(this, kMoneyChangeNotify);
    centre->removeObserver(this, kUpdateDataNotify);
    AudioHelper::getInstance()->playMusic(kUiMusic, true);
    Layer::onExit();
}

// ---------------------------------------------------------------- report

BattleSnapshot GameScene::snapshot() const
{
    BattleSnapshot s;
    s.map = _map;
    s.level = _level;
    s.playTime = playTime;
    s.killNum = killNum;
    s.totalGold = totalGold;
    s.mapDistance = mapDistance;
    s.mapLength = mapLength;
    s.isBossCome = isBossCome;
    s.isBossDead = isBossDead;
    s.isGameOver = isGameOver;
    s.isRushing = isRushing;
    if (_tank) {
        s.tankHp = _tank->getHp();
        s.tankMaxHp = _tank->getMaxHp();
    }
    s.hasBoss = static_cast<bool>(_boss);
    if (_boss) {
        s.bossHp = _boss->getHp();
        s.bossMaxHp = _boss->getMaxHp();
    }
    s.enemies = BattleState::current().enemy.enemies.size();
    s.playerBullets = BattleState::current().bullet.playerbullets.size();
    s.enemyBullets = BattleState::current().bullet.emenysbullets.size();
    s.drops = BattleState::current().drop.drops.size();
    s.effects = BattleState::current().effect.effects.size();
    return s;
}
