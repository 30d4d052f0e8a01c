/*
 * Runs the garage: it shows the selected tank with its stars, cost and a live preview, and turns
 * touches on named buttons into choosing, upgrading, unlocking and leaving. The selection lives in
 * Global::data and the tank records; refreshTankInfo brings the screen in line with them and
 * saves. Opened on its own, the garage leads to a new battle or the level select. Opened over a
 * paused battle, it stashes that battle's lists in _shelf and hands them back on the way out. The
 * preview uses the shared pools of BulletController, so the ways out go through stopPreview, and
 * its place in the order matters.
 */
#include "Screens/EquipScene.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/GameController.h"
#include "Screens/GameScene.h"
#include "Screens/LevelScene.h"
#include "Systems/AnimateHelper.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameTexts.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"
#include "Systems/PaySystem.h"
#include "Systems/TaskCounter.h"

#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"


#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kLayout = "ui/csb/equipUI.csb";
constexpr const char* kTitlePicture = "ui/equipUI/tank_title_%d.png";
constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr const char* kTransformSound = "sounds/transform.mp3";
constexpr const char* kLevelUpSound = "sounds/levelup.mp3";
constexpr const char* kLevelUpFirstFrame = "level_up_1.png";
constexpr const char* kLevelUpFrames = "level_up_%d.png";
constexpr int kLevelUpFrameCount = 6;
constexpr float kLevelUpFrameSeconds = 0.05f;
constexpr float kLevelUpHeight = 20.0f;

constexpr eng::Vec2 kRateBarPoints[EquipScene::kRateBarCount] = {
    {42.0f, 184.0f}, {42.0f, 148.0f}, {42.0f, 114.0f}, {40.0f, 76.0f}};

// The panels whose children all get the touch handler.
constexpr const char* kButtonPanels[] = {"equipTopBg", "tankInfoBg", "equipBottomLeftBg", "equipBottomRightBg"};

// Add-skill buttons (and their short names) and the offer each opens.
struct SkillButton {
    const char* name;
    const char* shortName;
    int item;
};
constexpr SkillButton kSkillButtons[] = {
    {"addBulletsBtn", "bulletsBtn", PAY_BULLETS},
    {"addFireRainBtn", "fireRainBtn", PAY_FIRE_RAIN},
    {"addThunderBtn", "thunderBtn", PAY_THUNDER},
};

// Passing a null parent through lets lookups be chained: if a panel is missing from the layout,
// the widgets sought in it simply come out null.
eng::Node* child(const eng::Node* parent, const char* name)
{
    return parent != nullptr ? parent->getChildByName(name) : nullptr;
}

// Gives null for a child of another type as well as for a missing one, so callers need a single
// check.
template <typename T>
T* childAs(const eng::Node* parent, const char* name)
{
    return dynamic_cast<T*>(child(parent, name));
}

void setNumber(eng::ui::TextBMFont* label, int value)
{
    if (label != nullptr) {
        // The longest int, "-2147483648", takes 11 characters and the terminator, so 16 are
        // enough.
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        label->setString(text);
    }
}

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

bool validTank(int tank) { return tank >= 1 && tank <= EquipScene::kTankCount; }
bool validLevel(int level) { return level >= 1 && level <= EquipScene::kMaxTankLevel; }

eng::Ptr<eng::Scene> defaultLevelScene() { return LevelScene::createScene(); }

EquipScene::SceneMaker& levelSceneMaker()
{
    static EquipScene::SceneMaker maker = defaultLevelScene;
    return maker;
}

} // namespace

// ---------------------------------------------------------------- tables

int EquipScene::upgradeCost(int tank, int level)
{
    // Tanks and levels count from 1 and the table from 0: tank 2 at level 3 reads [1][2]. A pair
    // out of range costs 0.
    return validTank(tank) && validLevel(level) ? tankUpgradeCost[tank - 1][level - 1] : 0;
}

std::array<int, EquipScene::kRateBarCount> EquipScene::starRates(int tank, int level)
{
    std::array<int, kRateBarCount> stars{};
    if (validTank(tank) && validLevel(level)) {
        // Copies as many values as the table's row holds, so a row must not be longer than
        // kRateBarCount. An invalid tank or level leaves the stars at zero.
        std::copy(std::begin(tankStarRates[tank - 1][level - 1]), std::end(tankStarRates[tank - 1][level - 1]),
                  stars.begin());
    }
    return stars;
}

void EquipScene::setLevelSceneMaker(SceneMaker maker)
{
    levelSceneMaker() = maker ? std::move(maker) : SceneMaker(defaultLevelScene);
}

// Repairs an out-of-range selection to tank 1 in the record before looking it up, so the pointer
// is taken for a valid number. The result refers to the record itself: writing through it changes
// what is saved.
TankRecord& EquipScene::selectedTank()
{
    if (!validTank(Global::data.tankType)) {
        Global::data.tankType = 1;
    }
    return *Global::tankRecord(Global::data.tankType);
}

int EquipScene::selectedLevel()
{
    TankRecord& tank = selectedTank();
    // The clamped level is written back, so a stored 0 becomes 1 for later readers too.
    tank.level = std::clamp(tank.level, 1, kMaxTankLevel);
    return tank.level;
}

// ---------------------------------------------------------------- building

eng::Ptr<eng::Scene> EquipScene::createScene()
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    eng::Ptr<EquipScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

eng::Ptr<EquipScene> EquipScene::create() { return eng::createWithInit<EquipScene>(); }

EquipScene::~EquipScene() = default;

bool EquipScene::init()
{
    if (!Layer::init() || !loadLayout()) {
        return false;
    }
    _overPausedBattle = Global::isGamePause;
    // Called only to repair the selection, so that the entry tank noted next is a valid number.
    // returnToBattle falls back to that tank when a locked one is selected.
    selectedTank();
    _entryTankType = Global::data.tankType;
    // Must come before BulletController::init and the preview tank, which would otherwise work on
    // the paused battle's lists.
    if (_overPausedBattle) {
        // The battle's objects stay still under the pause; the preview gets lists of its own.
        _shelf.stash();
    }
    pulseArrows();
    if (_tankLock != nullptr) {
        _tankLock->setLocalZOrder(kPanelZOrder);
    }
    if (eng::Node* top = child(_root.get(), "equipTopBg")) {
        top->setLocalZOrder(kPanelZOrder);
    }
    createRateBars();
    fillLabels();
    connectHandlers();
    // Binds the bullet pools to the layout's root; stopPreview later compares against this same
    // node to see whether they are still the garage's.
    BulletController::init(_root.get());
    createPreviewTank();
    _guideLayer = MaskLayer::create();
    if (_guideLayer) {
        addChild(_guideLayer, kOverlayZOrder);
    }
    setShown(_startBtn, !_overPausedBattle);
    // Needs the rate bars, labels, bullet pools and preview tank made above, as it writes to them.
    refreshTankInfo();
    scheduleUpdate();
    startAnim();
    return true;
}

bool EquipScene::loadLayout()
{
    _root = eng::ui::LayoutLoader::createNode(languagePath + kLayout);
    if (!_root) {
        // Recorded as missing by the loader.
        return false;
    }
    addChild(_root);
    findChildren();
    return true;
}

// The pointers found here are owned by the node tree under _root. Any of them may be null when the
// layout lacks the child, so their users check first.
void EquipScene::findChildren()
{
    const eng::Node* root = _root.get();
    const eng::Node* top = child(root, "equipTopBg");
    const eng::Node* left = child(root, "equipMiddleLeftBg");
    const eng::Node* info = child(root, "tankInfoBg");
    _tankLock = childAs<eng::ui::Widget>(root, "tankLock");
    _goldLabel = childAs<eng::ui::TextBMFont>(top, "goldNum");
    _giftLight = childAs<eng::ui::Widget>(top, "giftLight");
    _tankTitle = childAs<eng::ui::ImageView>(left, "tankTitle");
    _costLabel = childAs<eng::ui::TextBMFont>(left, "upgradeCost");
    // The index ties each button to its entry in kSkillButtons, so the array must not be longer
    // than that table.
    for (std::size_t i = 0; i < _addSkillBtns.size(); ++i) {
        _addSkillBtns[i] = childAs<eng::ui::Widget>(info, kSkillButtons[i].name);
    }
    _bulletsLabel = childAs<eng::ui::TextBMFont>(info, "bulletsLabel");
    _fireRainLabel = childAs<eng::ui::TextBMFont>(info, "fireRainLabel");
    _thunderLabel = childAs<eng::ui::TextBMFont>(info, "thunderLabel");
    const eng::Node* bottomLeft = child(root, "equipBottomLeftBg");
    _upgradeBtn = childAs<eng::ui::Widget>(bottomLeft, "upgradeBtn");
    _unlockBtn = childAs<eng::ui::Widget>(bottomLeft, "unlockBtn");
    _startBtn = childAs<eng::ui::Widget>(child(root, "equipBottomRightBg"), "startBtn");
}

void EquipScene::pulseArrows()
{
    for (const char* name : {"lastBtn", "nextBtn"}) {
        if (eng::Node* arrow = child(_root.get(), name)) {
            arrow->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.8f, 1.05f), eng::ScaleTo::create(0.3f, 0.95f))));
        }
    }
}

void EquipScene::createRateBars()
{
    eng::Node* panel = child(_root.get(), "equipMiddleLeftBg");
    if (panel == nullptr) {
        return;
    }
    for (int i = 0; i < kRateBarCount; ++i) {
        _rateBars[i] = RateProgress::create();
        // A bar that could not be made leaves its slot null, and refreshTankInfo skips it.
        if (_rateBars[i]) {
            _rateBars[i]->setPosition(kRateBarPoints[i]);
            panel->addChild(_rateBars[i]);
        }
    }
}

void EquipScene::fillLabels()
{
    const SaveRecord& d = Global::data;
    setNumber(_goldLabel, d.gold);
    if (_giftLight != nullptr) {
        _giftLight->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(1.0f, 255), eng::FadeTo::create(0.5f, 80))));
    }
    // Only a first value: refreshTankInfo runs later in init and writes the cost again from the
    // checked tank and level.
    showCost(d.tankType, d.tankLevel);
    setNumber(_bulletsLabel, d.bulletsNum);
    setNumber(_fireRainLabel, d.fireRainNum);
    setNumber(_thunderLabel, d.thunderNum);
}

void EquipScene::connectHandlers()
{
    // One handler serves all these widgets and tells them apart by node name, so a renamed button
    // in the layout stops working without an error.
    const auto handler = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onLevelGameCallBack(sender, type); };
    // Copied first: removing a gold button changes no list of the root, but keep it simple.
    const std::vector<eng::Ptr<eng::Node>> children = _root->getChildren();
    for (const eng::Ptr<eng::Node>& node : children) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(node.get())) {
            widget->addTouchEventListener(handler);
        }
        // Looks one level below the root's children. Removing these buttons before the panels are
        // walked means they get no handler there.
        if (eng::Node* goldBtn = node->getChildByName("addGoldBtn")) {
            goldBtn->removeFromParent();
        }
    }
    for (const char* panelName : kButtonPanels) {
        const eng::Node* panel = child(_root.get(), panelName);
        if (panel == nullptr) {
            continue;
        }
        for (const eng::Ptr<eng::Node>& node : panel->getChildren()) {
            if (auto* widget = dynamic_cast<eng::ui::Widget*>(node.get())) {
                widget->addTouchEventListener(handler);
            }
        }
    }
}

void EquipScene::createPreviewTank()
{
    _tank = Player::create();
    if (!_tank) {
        // The tank's frames are missing (recorded); the garage works without its preview.
        return;
    }
    _tank->setPosition(kPreviewPoint);
    _tank->setDisplayMode(true);
    _root->addChild(_tank, kPreviewZOrder);
}

RateProgress* EquipScene::getRateBar(int index) const
{
    // The range is checked on the signed index, before the cast would turn a negative one into a
    // huge number.
    return index >= 0 && index < kRateBarCount ? _rateBars[static_cast<std::size_t>(index)].get() : nullptr;
}

eng::ui::Widget* EquipScene::getWidget(const std::string& name) const
{
    return _root ? eng::ui::Widget::seekWidgetByName(_root.get(), name) : nullptr;
}

// ---------------------------------------------------------------- showing the tank

void EquipScene::showCost(int type, int level)
{
    // At the top level there is no next step to price, so a text replaces the number. A missing
    // label falls through to setNumber, which ignores null.
    if (level >= kMaxTankLevel && _costLabel != nullptr) {
        const GameTexts::Text& top = GameTexts::kTopLevelCost;
        _costLabel->setString(std::string(languagePath == "en/" ? top.en : top.zh));
        return;
    }
    setNumber(_costLabel, upgradeCost(type, level));
}

void EquipScene::refreshTankInfo()
{
    const TankRecord& tank = selectedTank();
    const int type = Global::data.tankType;
    // Copies the selected tank's own level into the shared tankLevel field, so that tankType and
    // tankLevel describe the same tank.
    const int level = Global::data.tankLevel = selectedLevel();
    const std::array<int, kRateBarCount> stars = starRates(type, level);
    for (int i = 0; i < kRateBarCount; ++i) {
        if (_rateBars[i]) {
            _rateBars[i]->setStarRate(stars[i], true);
        }
    }
    showCost(type, level);
    const bool unlocked = tank.unlocked != 0;
    setShown(_unlockBtn, !unlocked);
    setShown(_tankLock, !unlocked);
    if (_upgradeBtn != nullptr) {
        // The button is both disabled and dimmed at the top level; upgrade still checks the level
        // itself before it spends.
        _upgradeBtn->setEnabled(level < kMaxTankLevel);
        _upgradeBtn->setBright(level < kMaxTankLevel);
    }
    // Takes away what the previous tank or level fired before the preview changes.
    BulletController::clear();
    if (_tank) {
        // A locked tank is shown at its best.
        _tank->setTankType(type);
        _tank->setTankLevel(unlocked ? level : kMaxTankLevel);
        _tank->refreshPlayerState();
    }
    if (_tankTitle != nullptr) {
        // For tank 2 this gives "ui/equipUI/tank_title_2.png", with the language folder put in
        // front when it is loaded.
        char name[64];
        std::snprintf(name, sizeof name, kTitlePicture, type);
        _tankTitle->loadTexture(languagePath + name);
    }
    // Saving here covers the new selection, an upgrade and a repaired level, so the callers need
    // not save for themselves.
    Global::saveCurrentData();
}

// Answers both notifications registered in onEnter. The gold and skill counts are written here
// because refreshTankInfo does not touch them.
void EquipScene::updateData(eng::Ref* /*sender*/)
{
    const SaveRecord& d = Global::data;
    setNumber(_goldLabel, d.gold);
    setNumber(_bulletsLabel, d.bulletsNum);
    setNumber(_fireRainLabel, d.fireRainNum);
    setNumber(_thunderLabel, d.thunderNum);
    refreshTankInfo();
    Global::saveCurrentData();
}

// More than a test: with a locked tank it also opens the matching offer, which is all the unlock
// button needs from it. A locked tank other than 2 gets the PAY_TANK_3 offer.
bool EquipScene::checkIsUnlocked()
{
    if (selectedTank().unlocked != 0) {
        return true;
    }
    openUnlockOffer(Global::data.tankType == 2 ? PAY_TANK_2 : PAY_TANK_3);
    return false;
}

// ---------------------------------------------------------------- touches

void EquipScene::onLevelGameCallBack(eng::Ref* widget, eng::ui::TouchEventType type)
{
    const auto* node = dynamic_cast<const eng::Node*>(widget);
    // Acts on release alone, and ignores touches once the garage is on its way out, so that an
    // exit cannot be started twice.
    if (type != eng::ui::TouchEventType::Ended || node == nullptr || _leaving) {
        return;
    }
    const std::string& name = node->getName();
    AudioHelper* audio = AudioHelper::getInstance();
    if (name == "resumeBtn") {
        if (checkIsUnlocked()) {
            returnToBattle(true);
        }
    } else if (name == "startBtn") {
        if (checkIsUnlocked()) {
            // Over a paused battle there is only one way to go: back to it.
            if (!returnToBattle(true)) {
                leaveForBattle();
            }
        }
    } else if (name == "lastBtn" || name == "nextBtn") {
        selectTank(name == "lastBtn" ? -1 : 1);
        audio->playSound(kTransformSound);
    } else if (name == "upgradeBtn") {
        upgrade();
    } else if (name == "unlockBtn") {
        checkIsUnlocked();
    } else if (name == "backBtn") {
        audio->playSound(kButtonSound);
        // returnToBattle answers false when there is no battle to go back to, and only then does
        // Back lead to the level select.
        if (!returnToBattle(false)) {
            leaveForLevelSelect();
        }
    } else {
        for (const SkillButton& button : kSkillButtons) {
            if (name == button.name || name == button.shortName) {
                openSkillOffer(button.item);
                audio->playSound(kButtonSound);
                return;
            }
        }
    }
}

void EquipScene::selectTank(int step)
{
    selectedTank();
    const int type = Global::data.tankType;
    // Steps round in a circle. Adding kTankCount keeps the left side from going negative, as %
    // keeps the sign in C++: from tank 1, step -1 gives (0 - 1 + kTankCount) % kTankCount + 1 =
    // kTankCount, and step 1 from the last tank gives 1.
    Global::data.tankType = (type - 1 + step + kTankCount) % kTankCount + 1;
    refreshTankInfo();
}

void EquipScene::upgrade()
{
    AudioHelper* audio = AudioHelper::getInstance();
    TankRecord& tank = selectedTank();
    const int level = selectedLevel();
    if (level >= kMaxTankLevel) {
        // The top level costs nothing and gives nothing: the spend is never made.
        audio->playSound(kButtonSound);
        return;
    }
    // The level goes up only after useGold has accepted the price; when it refuses, the record
    // stays as it was and the gold offer opens.
    if (!PaySystem::useGold(upgradeCost(Global::data.tankType, level))) {
        openGoldOffer();
        audio->playSound(kButtonSound);
        return;
    }
    tank.level = std::min(level + 1, kMaxTankLevel);
    // Runs with the new level already in the record and before refreshTankInfo saves, so whatever
    // it changes in Global::data is saved along with it.
    TaskCounter::checkRecord();
    refreshTankInfo();
    playLevelUp();
    audio->playSound(kLevelUpSound);
}

void EquipScene::playLevelUp()
{
    // The flash is decoration: without its first frame or the root it is skipped, and the upgrade
    // stands.
    eng::Ptr<eng::Sprite> flash = eng::Sprite::createWithSpriteFrameName(kLevelUpFirstFrame);
    if (!flash || !_root) {
        return;
    }
    // Without a preview tank the flash appears where the tank would have stood.
    const eng::Vec2 base = _tank ? _tank->getPosition() : kPreviewPoint;
    flash->setPosition(base + eng::Vec2{0.0f, kLevelUpHeight});
    _root->addChild(flash, kLevelUpZOrder);
    eng::Ptr<eng::Animate> frames =
        AnimateHelper::getInstance()->getAnimate(kLevelUpFrames, 1, kLevelUpFrameCount, kLevelUpFrameSeconds);
    // Either branch ends with the sprite removing itself, so a missing animation does not leave a
    // still picture on the garage. Six frames of 0.05 seconds make about 0.3 seconds.
    if (frames) {
        flash->runAction(eng::Sequence::create(frames, eng::RemoveSelf::create()));
    } else {
        flash->runAction(eng::RemoveSelf::create());
    }
}

// ---------------------------------------------------------------- leaving

void EquipScene::stopPreview()
{
    unscheduleUpdate();
    if (_tank) {
        _tank->stop();
    }
    // The pools are emptied only while they are still bound to the garage's root. If a battle has
    // taken them over, clearing them here would wipe that battle's bullets.
    if (BattleState::current().bullet._bulletLayer.get() == _root.get()) {
        // Nothing of the garage may linger in the bullet pools once it has gone.
        BulletController::clear();
        BulletController::reset();
    }
}

void EquipScene::leaveForBattle()
{
    // Comes before the battle is made, since making it rebinds the bullet pools; the check in
    // stopPreview would then no longer recognise them as the garage's.
    stopPreview();
    eng::Ptr<eng::Scene> battle = GameScene::createScene();
    eng::Ptr<eng::Scene> fade = battle ? eng::TransitionFade::create(GameScene::kEnterFadeSeconds, battle.get()) : nullptr;
    if (!fade) {
        // No battle could be made: the garage carries on, preview and all. The failed
        // battle bound the bullet pools to itself, so take them back.
        BulletController::init(_root.get());
        refreshTankInfo();
        scheduleUpdate();
        return;
    }
    // Set only once there is a scene to go to, so the buttons keep working after a failed attempt.
    _leaving = true;
    eng::Director::getInstance()->replaceScene(fade.get());
}

void EquipScene::leaveForLevelSelect()
{
    // Unlike in leaveForBattle, the next scene is made first and the preview stopped after, so a
    // missing scene needs nothing undone.
    const SceneMaker& maker = levelSceneMaker();
    eng::Ptr<eng::Scene> next = maker ? maker() : nullptr;
    if (!next) {
        return;
    }
    _leaving = true;
    stopPreview();
    eng::Director::getInstance()->replaceScene(next.get());
}

bool EquipScene::canReturnToBattle() const
{
    // A pause flag with nothing under the garage must not pop the last scene (that ends the game).
    return Global::isGamePause && eng::Director::getInstance()->getSceneStackSize() > 1;
}

bool EquipScene::returnToBattle(bool animated)
{
    // False tells the caller that nothing has happened and that it should take its other route.
    if (!canReturnToBattle()) {
        return false;
    }
    // Set before the closing animation, during which another touch could otherwise pop a second
    // scene.
    _leaving = true;
    auto finish = [this] {
        stopPreview();
        // The battle takes whatever tank is selected; a locked one would be played unpaid.
        if (selectedTank().unlocked == 0 && Global::tankRecord(_entryTankType) != nullptr) {
            Global::data.tankType = _entryTankType;
            // The type is put back first because selectedLevel reads the level of whichever tank
            // is selected at that moment.
            Global::data.tankLevel = selectedLevel();
            Global::saveCurrentData();
        }
        // Follows stopPreview, so the garage's bullets are cleared while the lists are still its
        // own; after the restore they belong to the battle again. The scene is popped last, when
        // the battle has everything back.
        _shelf.restore();
        eng::Director::getInstance()->popScene();
    };
    if (animated) {
        // The same closing steps run on both paths; here they are handed to endAnim, while Back
        // runs them at once.
        endAnim(finish);
    } else {
        finish();
    }
    return true;
}

// ---------------------------------------------------------------- frame and stage

void EquipScene::update(float dt) { GameController::update(dt, _tank.get()); }

void EquipScene::onEnter()
{
    Layer::onEnter();
    eng::NotificationCenter* centre = eng::NotificationCenter::getInstance();
    // Both callbacks capture this screen, so onExit removes the two observers registered here.
    centre->addObserver(
        this, [this](eng::Ref* sender) { updateData(sender); }, kMoneyChangeNotify);
    centre->addObserver(
        this, [this](eng::Ref* sender) { updateData(sender); }, kUpdateDataNotify);
}

void EquipScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // Held back until the transition has finished, so the guide does not start over a screen that
    // is still coming in.
    runGuide();
}

void EquipScene::onExit()
{
    eng::NotificationCenter* centre = eng::NotificationCenter::getInstance();
    centre->removeObserver(this, kMoneyChangeNotify);
    centre->removeObserver(this, kUpdateDataNotify);
    // Covers an exit that came from outside the leave methods, which would otherwise leave the
    // pools bound to the garage.
    stopPreview();
    // The shelf is still held here when the screen goes without returnToBattle having finished.
    // The lists go back only if the game is still paused and the battle still has its scene;
    // otherwise they have no owner left and are dropped.
    if (_shelf.isHeld()) {
        if (Global::isGamePause && Battle::running().hasScene()) {
            _shelf.restore();
        } else {
            _shelf.drop();
        }
    }
    Layer::onExit();
}
