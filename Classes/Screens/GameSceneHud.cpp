// The battle's heads-up display: bars, gold counter, map mark, boss bar, skill buttons
// with their stocks and cool-down sweeps, the combo panel, the stick and the level title.
#include "Screens/GameScene.h"

#include "Controller/BattleState.h"
#include "Controller/PlayRules.h"
#include "Entities/Bullet.h"
#include "Input/BattleKeys.h"
#include "Screens/ControlCover.h"
#include "Screens/SkillTable.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameSettings.h"
#include "Systems/GameSystem.h"
#include "Systems/JniUtility.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/ShotSheet.h"
#include "Widgets/Joystick.h"

#include "engine/actions/Actions.h"
#include "engine/actions/FadeActions.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kHudLayout = "ui/csb/mainUI.csb";
// Both the gold counter and the skill stocks draw with these digits, so a change of picture or
// glyph size alters both.
constexpr const char* kGoldDigits = "ui/common/ui_gold_number_bar.png";
constexpr int kGoldGlyphWidth = 15;
constexpr int kGoldGlyphHeight = 20;
constexpr eng::Vec2 kGoldLabelPoint{592.0f, 18.0f};
constexpr eng::Vec2 kStockLabelPoint{60.0f, 20.0f};
constexpr const char* kCombDigits = "ui/mainUI/comb_number_bar.png";
constexpr int kCombGlyphWidth = 20;
constexpr int kCombGlyphHeight = 29;
constexpr eng::Vec2 kCombLabelPoint{80.0f, 24.0f};
constexpr const char* kCoolMask = "ui/common/ui_cold_mask.png";
constexpr eng::Vec2 kCoolMaskPoint{40.0f, 40.0f};
constexpr const char* kHpFont = "ui/common/task.fnt";
constexpr float kHpLabelScale = 0.7f;
// Under this share of its hit points the tank's bar pulses.
constexpr float kLowHpShare = 0.25f;
// Lets showTankHp stop its own pulse without touching other actions running on the bar.
constexpr int kHpPulseTag = 0x4B1;
constexpr float kHpPulseSeconds = 0.25f;
constexpr std::uint8_t kHpPulseOpacity = 110;
constexpr int kHitRumbleMs = 120;
constexpr const char* kGoldSound = "sounds/gold.mp3";
constexpr const char* kButtonSound = "sounds/button.mp3";

// The skill column grows about the left edge at the middle button's height, the pause
// button about the top bar's right end.
constexpr eng::Vec2 kSkillColumnPivot{0.0f, 230.0f};

constexpr const char* kTitleBg = "ui/levelUI/ui_title_bg.png";
// The %d in this pattern and the next is filled by numbered(), which also puts the language path
// in front.
constexpr const char* kTitleMap = "ui/levelUI/title_map_%d.png";
constexpr const char* kTitleLevel = "ui/levelUI/ui_title_level_%d.png";
// In the band between the top skill button and the top bar, so it covers no button.
constexpr eng::Vec2 kTitlePoint{400.0f, 403.0f};
constexpr eng::Vec2 kTitleMapPoint{330.0f, 25.0f};
constexpr eng::Vec2 kTitleLevelPoint{470.0f, 25.0f};

// A null parent gives a null child, so lookups can be chained: when "mainBg" is absent, everything
// sought beneath it comes out null too and nothing is dereferenced.
eng::Node* child(eng::Node* parent, const char* name)
{
    return parent != nullptr ? parent->getChildByName(name) : nullptr;
}

eng::ui::LoadingBar* bar(eng::Node* parent, const char* name)
{
    // Null both when the child is absent and when the layout holds another type under that name.
    return dynamic_cast<eng::ui::LoadingBar*>(child(parent, name));
}

eng::ui::Widget* widget(eng::Node* parent, const char* name)
{
    return dynamic_cast<eng::ui::Widget*>(child(parent, name));
}

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setNumber(eng::LabelAtlas* label, int value)
{
    if (label != nullptr) {
        label->setString(std::to_string(value));
    }
}

// A digit label centred at a point of its parent; null when the digits are missing.
eng::Ptr<eng::LabelAtlas> digits(eng::Node* parent, int value, const char* atlas, int width, int height,
                                 const eng::Vec2& anchor, const eng::Vec2& point)
{
    if (parent == nullptr) {
        return nullptr;
    }
    // The value is written as decimal text and '0' is the first glyph in the picture, so the atlas
    // must hold its digits in order from there.
    eng::Ptr<eng::LabelAtlas> label =
        eng::LabelAtlas::create(std::to_string(value), languagePath + atlas, width, height, '0');
    if (!label) {
        return nullptr;
    }
    label->setAnchorPoint(anchor);
    label->setPosition(point);
    parent->addChild(label);
    return label;
}

std::string numbered(const char* pattern, int value)
{
    char name[96];
    // Names longer than 95 characters would be cut short by snprintf, not overrun the buffer.
    std::snprintf(name, sizeof name, pattern, value);
    return languagePath + name;
}

void addPicture(eng::Node& parent, const std::string& file, const eng::Vec2& point)
{
    if (eng::Ptr<eng::Sprite> picture = eng::Sprite::create(file)) {
        picture->setPosition(point);
        parent.addChild(picture);
    }
}

} // namespace

// The order matters. findHudChildren fills the pointers that all later steps use, and
// noteHudPlaces must record the layout's own places and scales before applyHudSize changes them.
// The pieces may be null after the search, so each step checks for that.
void GameScene::loadGameUI()
{
    _hudRoot = eng::ui::LayoutLoader::createNode(languagePath + kHudLayout);
    if (!_hudRoot) {
        // Recorded as missing by the loader; the battle runs without its display.
        _hudRoot = eng::Node::create();
    }
    addChild(_hudRoot, kHudZOrder);
    findHudChildren();
    setShown(_bossVs, false);
    setShown(_bossHp, false);
    setShown(_bossIcon, false);
    connectButtons();
    createStockLabels();
    createCombLabel();
    setShown(_combBg, false);
    createGoldLabel();
    createHpLabel();
    createSkillMasks();
    createStick();
    noteHudPlaces();
    applyHudSize();
}

// Records where the layout put each button, its scale and the point it grows about. Call it only
// while the buttons are unscaled: run after applyHudSize, it would take the enlarged state as the
// base and the size would compound.
void GameScene::noteHudPlaces()
{
    _hudPlaces.clear();
    for (eng::ui::Widget* button : _skillButtons) {
        if (button != nullptr) {
            _hudPlaces.push_back({button, button->getPosition(), button->getScaleX(), kSkillColumnPivot});
        }
    }
    const eng::Size bar = _mainMenu != nullptr ? _mainMenu->getContentSize() : eng::Size();
    for (eng::ui::Widget* button : {_mainBtn, _shopBtn}) {
        if (button != nullptr) {
            // The pivot is the top bar's upper right corner in _mainMenu's coordinates, the same
            // space as the positions of these two children.
            _hudPlaces.push_back({button, button->getPosition(), button->getScaleX(), {bar.width, bar.height}});
        }
    }
}

// Works from the recorded places, not the current ones, so it can be called again after each
// settings change without the size adding up.
void GameScene::applyHudSize()
{
    // Each piece grows about a point of its parent (a screen corner or edge) from where the
    // layout put it, so it keeps to that corner and clear of its neighbours.
    const float scale = GameSettings::current().hudScale();
    for (const HudPlace& place : _hudPlaces) {
        place.node->setScale(place.scale * scale);
        // A skill button recorded at (40, 330) with pivot (0, 230) lies (40, 100) from it; at
        // scale 1.5 that becomes (60, 150), so the button moves to (60, 380). At scale 1 the
        // recorded position is used as it is, free of rounding from the subtraction and addition.
        place.node->setPosition(scale == 1.0f ? place.position : place.pivot + (place.position - place.pivot) * scale);
    }
    // Its place follows the size (GameSceneRush.cpp); only its picture grows here.
    if (_combBg != nullptr) {
        _combBg->setScale(scale);
    }
}

void GameScene::applyDrawnSettings()
{
    ShotSheet::load();
    applyHudSize();
}

// The pointers kept here are raw and point into the tree under _hudRoot, so they are good only as
// long as that tree is. A piece the layout lacks stays null.
void GameScene::findHudChildren()
{
    _mainBg = child(_hudRoot.get(), "mainBg");
    _mainMenu = child(_mainBg, "mainMenu");
    _playerHp = bar(_mainBg, "playerHp");
    _playerPower = bar(_mainBg, "playerPower");
    _bossHp = bar(_mainBg, "bossHp");
    _bossVs = child(_mainMenu, "bossVs");
    _goldBg = child(_mainMenu, "goldBg");
    _bossIcon = child(_mainMenu, "bossIcon");
    _powerIcon = child(_mainMenu, "powerIcon");
    _mainBtn = widget(_mainMenu, "mainBtn");
    _shopBtn = widget(_mainMenu, "shopBtn");
    // The cart has no shop behind it; a button that only clicks reads as broken.
    if (_shopBtn != nullptr) {
        _shopBtn->setVisible(false);
    }
    _mapDistanceTrack = child(_hudRoot.get(), "mapDistance");
    _mapMark = child(_mapDistanceTrack, "mapMark");
    // The same index selects a skill's row in kSkillTable, its button, its stock label and its
    // mask; the arrays must stay in step.
    for (int i = 0; i < kSkillCount; ++i) {
        _skillButtons[i] = widget(_hudRoot.get(), kSkillTable[i].button);
    }
    _combBg = child(_hudRoot.get(), "combBg");
}

void GameScene::connectButtons()
{
    for (eng::ui::Widget* button : _skillButtons) {
        if (button != nullptr) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onUseSkillCallBack(sender, type); });
        }
    }
    // The shop button is connected too although findHudChildren hides it; onMainMenuCallBack opens
    // the pause dialog for _mainBtn alone.
    for (eng::ui::Widget* button : {_mainBtn, _shopBtn}) {
        if (button != nullptr) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onMainMenuCallBack(sender, type); });
        }
    }
}

void GameScene::createStockLabels()
{
    for (int i = 0; i < kSkillCount; ++i) {
        // The table's stock entry is a pointer to member, so .* picks that skill's counter out of
        // Global::data. With no button as parent, digits() returns null and the label stays empty.
        _stockLabels[i] = digits(_skillButtons[i], Global::data.*kSkillTable[i].stock, kGoldDigits, kGoldGlyphWidth,
                                 kGoldGlyphHeight, {0.5f, 0.5f}, kStockLabelPoint);
    }
}

void GameScene::createCombLabel()
{
    // Anchored at its right edge, so the number grows to the left as it gains digits.
    _combLabel = digits(_combBg, 0, kCombDigits, kCombGlyphWidth, kCombGlyphHeight, {1.0f, 0.5f}, kCombLabelPoint);
}

void GameScene::createGoldLabel()
{
    _goldLabel = digits(_mainMenu, Global::data.gold, kGoldDigits, kGoldGlyphWidth, kGoldGlyphHeight, {0.5f, 0.5f},
                        kGoldLabelPoint);
}

void GameScene::createHpLabel()
{
    if (_playerHp == nullptr) {
        return;
    }
    _hpLabel = eng::LabelBMFont::create("", languagePath + kHpFont);
    if (!_hpLabel) {
        // Recorded as missing; the label still keeps the number.
        _hpLabel = eng::LabelBMFont::create();
    }
    const eng::Size size = _playerHp->getContentSize();
    _hpLabel->setAnchorPoint({0.5f, 0.5f});
    _hpLabel->setPosition(size.width * 0.5f, size.height * 0.5f);
    _hpLabel->setScale(kHpLabelScale);
    _playerHp->addChild(_hpLabel);
    // Fills in the empty text at once if the tank already exists; otherwise showTankHp returns
    // early and a later call does it.
    showTankHp();
}

// Refreshes the "hp/max" text and the low-health pulse. Each has its own memory, _shownHp and
// _hpLow, so calling this with nothing changed costs no label rebuild and leaves a running pulse
// alone.
void GameScene::showTankHp()
{
    if (!_tank || _playerHp == nullptr) {
        return;
    }
    const float hp = std::max(_tank->getHp(), 0.0f);
    const float maxHp = _tank->getMaxHp();
    const std::string text =
        std::to_string(static_cast<int>(std::ceil(hp))) + "/" + std::to_string(static_cast<int>(maxHp));
    if (_hpLabel && text != _shownHp) {
        _hpLabel->setString(text);
        _shownHp = text;
    }
    // The limit itself is not low: with a maximum of 100, 25 stays steady and 24.9 pulses.
    const bool low = maxHp > 0.0f && hp < kLowHpShare * maxHp;
    // Only a crossing of the limit goes further. Restarting the pulse on each call would keep it
    // from ever getting through its fade.
    if (low == _hpLow) {
        return;
    }
    _hpLow = low;
    _playerHp->stopActionByTag(kHpPulseTag);
    // Stopping the action can leave the bar half faded, so full opacity is put back by hand.
    _playerHp->setOpacity(255);
    if (low) {
        eng::Ptr<eng::RepeatForever> pulse = eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(kHpPulseSeconds, kHpPulseOpacity),
                                  eng::FadeTo::create(kHpPulseSeconds, 255)));
        pulse->setTag(kHpPulseTag);
        _playerHp->runAction(pulse);
    }
}

void GameScene::rumbleForHit()
{
    // Any shake setting other than Off gives the same full rumble.
    if (GameSettings::current().shake != Settings::Shake::Off) {
        JniUtility::rumble(kHitRumbleMs);
    }
}

void GameScene::createSkillMasks()
{
    for (int i = 0; i < kSkillCount; ++i) {
        if (_skillButtons[i] == nullptr) {
            continue;
        }
        // The sweep times the cool-down, so it exists even without its picture.
        eng::Ptr<eng::Sprite> picture = eng::Sprite::create(languagePath + kCoolMask);
        if (!picture) {
            picture = eng::Sprite::create();
        }
        _skillMasks[i] = eng::ProgressTimer::create(picture.get());
        if (!_skillMasks[i]) {
            continue;
        }
        _skillMasks[i]->setType(eng::ProgressTimer::Type::Radial);
        // Zero draws nothing, so a button starts without a sweep over it.
        _skillMasks[i]->setPercentage(0.0f);
        _skillMasks[i]->setAnchorPoint({0.5f, 0.5f});
        _skillMasks[i]->setPosition(kCoolMaskPoint);
        // As a child of the button, the mask follows its position and scale when the display size
        // changes.
        _skillButtons[i]->addChild(_skillMasks[i]);
    }
}

void GameScene::createStick()
{
    _stick = Joystick::create();
    if (!_stick) {
        return;
    }
    // The finder captures nothing and asks for the current battle at each call, so it never holds
    // on to a scene that has gone; it answers null when there is none.
    Joystick::setScopeFinder([] {
        GameScene* battle = getInstance();
        return battle != nullptr ? battle->getScope() : nullptr;
    });
    addChild(_stick, kStickZOrder);
    // Reached only when the stick was made: without it, the key input is not added either.
    if (eng::Ptr<BattleKeys> keys = BattleKeys::create()) {
        addChild(keys, kStickZOrder);
    }
}

// Null for an index outside the table and also for a skill whose label could not be made, so
// callers must check.
eng::LabelAtlas* GameScene::getStockLabel(int skill) const
{
    return skill >= 0 && skill < kSkillCount ? _stockLabels[skill].get() : nullptr;
}

eng::ProgressTimer* GameScene::getSkillMask(int skill) const
{
    return skill >= 0 && skill < kSkillCount ? _skillMasks[skill].get() : nullptr;
}

// The gold and power pieces and the boss pieces take turns: one set is shown exactly when the
// other is hidden.
void GameScene::showBossDisplay(bool boss)
{
    setShown(_goldBg, !boss);
    // The label hangs on _mainMenu, not on _goldBg, so hiding the background would not hide it.
    setShown(_goldLabel.get(), !boss);
    setShown(_playerPower, !boss);
    setShown(_powerIcon, !boss);
    setShown(_bossVs, boss);
    setShown(_bossHp, boss);
    setShown(_bossIcon, boss);
}

// ---------------------------------------------------------------- controls over the play

namespace {

// A battle object's body picture in world points (for the tank, not its shield, which is
// larger than the tank); empty when it has none or is not on stage.
std::optional<eng::Rect> worldBoxOf(const GameEntity& entity)
{
    if (!entity.sprite || entity.getParent() == nullptr || !entity.isVisible()) {
        return std::nullopt;
    }
    // The sprite's box is in the entity's own coordinates, hence the entity's transform and not
    // its parent's.
    return entity.getNodeToWorldTransform().applyToRect(entity.sprite->getBoundingBox());
}

template <typename T>
void addBodies(ControlCover& cover, const std::vector<eng::Ptr<T>>& entities)
{
    for (const eng::Ptr<T>& entity : entities) {
        // Once every control is covered, further bodies cannot change the result, so the rest are
        // skipped.
        if (cover.allCovered()) {
            return;
        }
        if (entity && entity->sprite && entity->getParent() != nullptr && entity->isVisible()) {
            cover.add(*entity, *entity->sprite);
        }
    }
}

bool onStage(const eng::Node* control) { return control != nullptr && control->getParent() != nullptr; }

eng::Rect controlBox(const eng::Node& control)
{
    // The bounding box is in the parent's coordinates. The parent is dereferenced unchecked, so
    // test with onStage first.
    return control.getParent()->getNodeToWorldTransform().applyToRect(control.getBoundingBox());
}

void fadeIfOver(eng::Node* control, const std::optional<eng::Rect>& under, std::uint8_t normal)
{
    if (onStage(control)) {
        const bool over = under && controlBox(*control).intersectsRect(*under);
        // Written both ways on each call, so a control regains its normal opacity once the tank
        // moves off or is gone.
        control->setOpacity(over ? GameScene::kControlOverTankOpacity : normal);
    }
}

} // namespace

// The stick sits on the ground and only ever covers the tank; the skill column and the
// combo panel stand in the sky, where aircraft and their shots pass under them too.
void GameScene::fadeControlsOverPlay()
{
    const std::optional<eng::Rect> tank = _tank ? worldBoxOf(*_tank) : std::nullopt;
    if (_stick) {
        fadeIfOver(_stick->getBackground(), tank, Joystick::kOpacity);
        fadeIfOver(_stick->getHandle(), tank, Joystick::kOpacity);
    }
    std::vector<eng::Node*> controls;
    std::vector<eng::Rect> boxes;
    for (eng::Node* control : _skillButtons) {
        if (onStage(control)) {
            // Control and box are pushed together: covered(i) below answers for box i and is
            // applied to controls[i].
            controls.push_back(control);
            boxes.push_back(controlBox(*control));
        }
    }
    if (onStage(_combBg)) {
        controls.push_back(_combBg);
        boxes.push_back(controlBox(*_combBg));
    }
    ControlCover cover(std::move(boxes));
    if (tank) {
        cover.add(*tank);
    }
    const BattleState& state = BattleState::current();
    addBodies(cover, state.enemy.enemies);
    addBodies(cover, state.bullet.emenysbullets);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->setOpacity(cover.covered(i) ? kControlOverTankOpacity : 255);
    }
}

// Copies gold and stocks from Global::data into the labels again; labels that were never made are
// skipped.
void GameScene::updateData(eng::Ref* /*sender*/)
{
    setNumber(_goldLabel.get(), Global::data.gold);
    for (int i = 0; i < kSkillCount; ++i) {
        setNumber(_stockLabels[i].get(), Global::data.*kSkillTable[i].stock);
    }
}

// ---------------------------------------------------------------- top bar

void GameScene::onMainMenuCallBack(eng::Ref* button, eng::ui::TouchEventType type)
{
    // Acts on the release only, so one press opens the dialog and sounds once.
    if (type != eng::ui::TouchEventType::Ended) {
        return;
    }
    if (button != nullptr && button == _mainBtn) {
        openPauseDialog();
    }
    AudioHelper::getInstance()->playSound(kButtonSound);
}

// ---------------------------------------------------------------- gold, level title

void GameScene::addGold(int amount)
{
    AudioHelper::getInstance()->playSound(kGoldSound);
    // The factor goes on the battle's whole take, so single coins add up to it.
    _goldPicked += amount;
    // With a factor of 0.5, the first coin gives floor(0.5) = 0 and pays nothing, the second gives
    // floor(1.0) = 1 and pays 1. Rounding each coin down by itself would pay nothing at all.
    const double owed = std::floor(static_cast<double>(_goldPicked) * static_cast<double>(PlayRules::scale().gold));
    // Only the difference is paid, which relies on totalGold being exactly what this battle has
    // paid so far.
    const int paid = static_cast<int>(owed) - totalGold;
    totalGold += paid;
    GameSystem::getInstance()->getGold(paid, false);
    // Read after the payment, so the counter shows the new sum.
    setNumber(_goldLabel.get(), Global::data.gold);
}

void GameScene::showLevelTip()
{
    eng::Ptr<eng::Sprite> title = eng::Sprite::create(languagePath + kTitleBg);
    if (!title) {
        // Recorded as missing; the map and level pictures still show.
        title = eng::Sprite::create();
    }
    title->setName("levelTip");
    title->setPosition(kTitlePoint);
    addChild(title, kHudZOrder);
    addPicture(*title, numbered(kTitleMap, _map), kTitleMapPoint);
    addPicture(*title, numbered(kTitleLevel, _level), kTitleLevelPoint);
    // Starts flat; the map and level pictures are its children and unfold with it.
    title->setScaleY(0.0f);
    // Waits 0.5 s, opens in 0.3, stays 1.8, closes in 0.3 and then removes itself, 2.9 seconds in
    // all, so nobody has to keep or clear the title.
    title->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::ScaleTo::create(0.3f, 1.0f, 1.0f),
                                           eng::DelayTime::create(1.8f), eng::ScaleTo::create(0.3f, 1.0f, 0.0f),
                                           eng::RemoveSelf::create()));
}
