/*
 * Shows the maps on a carousel with the levels of the chosen map, and leads on to the garage or
 * back to the title. init loads the layout, looks up its parts and selects the saved map; later
 * choices take the same path through onCallBack, which stores curMap in Global::data and refreshes
 * the level widgets from it. Parts the layout lacks stay null and are skipped. Both ways out set
 * _leaving, slide the bars off with endAnim and replace the scene, and comeBack restores the
 * screen when the next scene can't be made.
 */
#include "Screens/LevelScene.h"

#include "Screens/EquipScene.h"
#include "Screens/GameScene.h"
#include "Screens/LevelProgress.h"
#include "Screens/LogoScene.h"
#include "Input/MenuFocus.h"
#include "Controller/PlayRules.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameTexts.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

#include <string>

namespace {

constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr const char* kNewestMarker = "ui/levelUI/btn_level_h.png";
constexpr const char* kOtherMarker = "ui/levelUI/btn_level_n.png";
constexpr const char* kLockBadge = "ui/levelUI/level_map_locked.png";
// Lets a second grow of a marker replace the first instead of fighting it.
constexpr int kMarkerGrowTag = 4301;
constexpr const char* kTouchHint = "ui/levelUI/level_bottom_bg.png";
constexpr const char* kKeysHint = "ui/levelUI/level_bottom_bg_keys.png";

std::string localised(const std::string& path) { return languagePath + path; }

std::string numbered(const char* prefix, int n, const char* suffix)
{
    // With the prefix "ui/levelUI/btn_map_", 2 and "_h.png" this gives the language path followed
    // by "ui/levelUI/btn_map_2_h.png".
    return localised(std::string(prefix) + std::to_string(n) + suffix);
}

void playButtonSound() { AudioHelper::getInstance()->playSound(kButtonSound); }

bool isMapNumber(int map) { return map >= 1 && map <= LevelScene::kMapCount; }

bool isLevelNumber(int level) { return level >= 1 && level <= LevelScene::kLevelCount; }

eng::Ptr<eng::Scene> defaultGarage() { return EquipScene::createScene(); }

LevelScene::SceneFactory& garageFactory()
{
    // Shared by all level scenes and kept between them. It starts with the default garage, so it
    // can be called without being set first.
    static LevelScene::SceneFactory factory = defaultGarage;
    return factory;
}

eng::Ptr<eng::ActionInterval> backOut(eng::Ptr<eng::ActionInterval> action)
{
    return eng::EaseBackOut::create(std::move(action));
}

// The level buttons are the "level_%d" children, with the tag the layout gives them
// replaced by their number.
int levelOf(eng::Ref* sender)
{
    const auto* node = dynamic_cast<eng::Node*>(sender);
    // Also used for the carousel items, whose tag is their map number. A null sender or one that
    // is no node gives 0, which is neither a valid map nor a valid level, so callers reject it
    // with their range checks.
    return node != nullptr ? node->getTag() : 0;
}

} // namespace

eng::Ptr<eng::Scene> LevelScene::createScene()
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    eng::Ptr<LevelScene> layer = create();
    // Null tells the caller that the screen could not be built.
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

eng::Ptr<LevelScene> LevelScene::create() { return eng::createWithInit<LevelScene>(); }

bool LevelScene::isLevelLocked(int map, int level)
{
    const int maxMap = LevelProgress::clampMap(Global::data.maxMap);
    const int maxLevel = LevelProgress::clampLevel(Global::data.maxLevel);
    // Maps before the frontier are fully open, the frontier map is open up to maxLevel, and maps
    // after it are closed. With the frontier at map 2 level 3, all of map 1 and levels 1 to 3 of
    // map 2 are open, while level 4 of map 2 and all of map 3 are locked.
    return maxMap < map || (map >= maxMap && level > maxLevel);
}

bool LevelScene::isNewestLevel(int map, int level)
{
    // True for a single pair, the frontier itself, which gets the highlighted marker.
    return map == LevelProgress::clampMap(Global::data.maxMap) &&
           level == LevelProgress::clampLevel(Global::data.maxLevel);
}

void LevelScene::setGarageScene(SceneFactory factory)
{
    // An empty factory brings the default garage back, so the stored one can be called without a
    // check.
    garageFactory() = factory ? std::move(factory) : SceneFactory(defaultGarage);
}

bool LevelScene::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    // A damaged record shows, and from now on holds, the first map.
    if (!isMapNumber(Global::data.curMap)) {
        Global::data.curMap = 1;
    }
    // Comes first, because the lookups below search the nodes it loads.
    loadLayout();
    _guideLayer = MaskLayer::create();
    if (_guideLayer) {
        addChild(_guideLayer, kOverlayZOrder);
    }
    lookUpTopBar();
    lookUpLevels();
    addMapItems();
    addLockBadges();
    addDifficultySwitch();
    // Needs the carousel items and the level widgets, so it follows the steps that make them. It
    // takes the same path as a tap on a map, including the title, the refresh and the click sound.
    // If the item is missing, the null leaves the map as it is and the levels are still refreshed.
    onCallBack(getMapItem(Global::data.curMap));
    if (_rotateMenu) {
        // The carousel counts from 0 and maps from 1.
        _rotateMenu->scrollToItem(Global::data.curMap - 1);
    }
    // Follows the selection above, whose markers it hides again until the buttons have arrived.
    startAnim();
    addBackKeyListener();
    JniUtility::showBanner();
    return true;
}

void LevelScene::onEnter()
{
    eng::Layer::onEnter();
    // Notifications reach the screen only while it is entered, so the hint is first brought up to
    // date with the input in use now.
    showHint();
    eng::NotificationCenter::getInstance()->addObserver(
        this, [this](eng::Ref*) { showHint(); }, kInputKindNotify);
}

void LevelScene::onExit()
{
    // Matches the observer added in onEnter, so the notification centre doesn't call a screen that
    // has left.
    eng::NotificationCenter::getInstance()->removeObserver(this, kInputKindNotify);
    eng::Layer::onExit();
}

void LevelScene::showHint()
{
    // The layout starts with the touch form.
    const bool keys = MenuFocus::getInstance().keysInUse();
    auto* hint = dynamic_cast<eng::ui::ImageView*>(_bottomBar);
    // The picture is loaded again only when the kind of input has really changed. A bar that is
    // missing or is no image is left alone.
    if (hint != nullptr && keys != _keysHint) {
        _keysHint = keys;
        hint->loadTexture(localised(keys ? kKeysHint : kTouchHint));
    }
}

void LevelScene::loadLayout()
{
    // A missing layout is recorded by the loader; the carousel and the Back key still work.
    _root = eng::ui::LayoutLoader::createNode(localised(kLayout));
    if (!_root) {
        return;
    }
    addChild(_root);
    _topBar = _root->getChildByName("levelTopBg");
    _bottomBar = _root->getChildByName("levelBottomBg");
    if (_bottomBar != nullptr) {
        // Taken before startAnim moves the bar, since comeBack uses it to put the bar back.
        _bottomRest = _bottomBar->getPosition();
    }
    if (_topBar == nullptr) {
        return;
    }
    // The resting place of the top bar, also taken before the first animation.
    _topRest = _topBar->getPosition();
    for (const eng::Ptr<eng::Node>& child : _topBar->getChildren()) {
        // All widgets of the bar share one listener, and onLevelCallBack acts only on the back
        // button.
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child.get())) {
            widget->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onLevelCallBack(sender, type); });
        }
    }
}

void LevelScene::lookUpTopBar()
{
    if (_topBar == nullptr) {
        return;
    }
    _levelTitle = dynamic_cast<eng::ui::ImageView*>(_topBar->getChildByName("levelTitle"));
    _giftBtn = dynamic_cast<eng::ui::Widget*>(_topBar->getChildByName("giftBtn"));
    _backBtn = dynamic_cast<eng::ui::Widget*>(_topBar->getChildByName("backBtn"));
    _giftLight = _topBar->getChildByName("giftLight");
    // The gift button has nothing to give: a button that only clicks reads as broken, so
    // it and its glow are not shown (hidden nodes take no touches and no focus).
    for (eng::Node* unused : {static_cast<eng::Node*>(_giftBtn), _giftLight}) {
        if (unused != nullptr) {
            unused->setVisible(false);
        }
    }
}

void LevelScene::lookUpLevels()
{
    eng::Node* panel = _root ? _root->getChildByName("levelPanel") : nullptr;
    if (panel == nullptr) {
        return;
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        const auto i = static_cast<std::size_t>(level - 1);
        // A child that is missing or of another type leaves null here, and the methods that use
        // the slot skip it.
        _levelButtons[i] = dynamic_cast<eng::ui::Button*>(panel->getChildByName("level_" + std::to_string(level)));
        _levelMarkers[i] = dynamic_cast<eng::ui::ImageView*>(panel->getChildByName("Image_" + std::to_string(level)));
        if (eng::ui::Button* button = _levelButtons[i]) {
            button->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onLevelGameCallBack(sender, type); });
            // onLevelGameCallBack reads the level from this tag, so it must stay the level number.
            button->setTag(level);
        }
        loadLevelTextures(level);
        // Shown without growing here; the selection at the end of init refreshes the levels with
        // the animation.
        applyLockRule(level, false);
        showBest(level);
        showWatch(level);
        showPractice(level);
    }
}

void LevelScene::addMapItems()
{
    _rotateMenu = RotateMenu::create();
    if (!_rotateMenu) {
        return;
    }
    // Items are added in map order, so item index map - 1 belongs to the map, as the scroll in
    // init expects.
    for (int map = 1; map <= kMapCount; ++map) {
        const std::string picture = numbered("ui/levelUI/btn_map_", map, "_h.png");
        const auto callback = [this](eng::Ref* sender) { onCallBack(sender); };
        eng::Ptr<eng::MenuItem> item = eng::MenuItemImage::create(picture, picture, callback);
        if (!item) {
            // Without its picture the map keeps its place on the ring, so the indices hold.
            item = eng::MenuItem::create(callback);
        }
        // onCallBack tells the maps apart by this tag.
        item->setTag(map);
        _mapItems[static_cast<std::size_t>(map - 1)] = item;
        _rotateMenu->addMenuItem(item.get());
    }
    _rotateMenu->setPosition(kMenuPoint);
    addChild(_rotateMenu, kMenuZOrder);
}

void LevelScene::addLockBadges()
{
    const int maxMap = LevelProgress::clampMap(Global::data.maxMap);
    // Only maps after the frontier get a badge: with maxMap 1 these are maps 2 and 3, with maxMap
    // 3 there are none. The badges are set once, when the screen is built.
    for (int map = maxMap + 1; map <= kMapCount; ++map) {
        eng::MenuItem* item = getMapItem(map);
        eng::Ptr<eng::Sprite> badge = eng::Sprite::create(localised(kLockBadge));
        if (item == nullptr || !badge) {
            continue;
        }
        const eng::Size size = item->getContentSize();
        // The position is in the item's own coordinates, so this is the middle of its picture, and
        // the badge turns with the carousel.
        badge->setPosition(size.width * 0.5f, size.height * 0.5f);
        item->addChild(badge);
        _lockBadges[static_cast<std::size_t>(map - 1)] = badge.get();
    }
}

void LevelScene::addBackKeyListener()
{
    eng::Ptr<eng::EventListenerKeyboard> keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
        if (key != eng::KeyCode::Back) {
            return;
        }
        // Goes through the button's handler when there is one, so the key and the touch take the
        // same path; without the button the key still leads back.
        if (_backBtn != nullptr) {
            onLevelCallBack(_backBtn, eng::ui::TouchEventType::Ended);
        } else {
            goBack();
        }
    };
    // Bound to this layer in the scene graph, so the listener lives and pauses with it.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void LevelScene::loadLevelTextures(int level)
{
    eng::ui::Button* button = getLevelButton(level);
    if (button == nullptr) {
        return;
    }
    const int map = LevelProgress::clampMap(Global::data.curMap);
    const std::string open = numbered("ui/levelUI/btn_level_", map, "_h.png");
    // The same picture serves the normal and the pressed state; the "_n" picture is the disabled
    // one that a locked level shows.
    button->loadTextures(open, open, numbered("ui/levelUI/btn_level_", map, "_n.png"));
}

void LevelScene::applyLockRule(int level, bool animated)
{
    const bool locked = isLevelLocked(Global::data.curMap, level);
    if (eng::ui::Button* button = getLevelButton(level)) {
        // The look and the touch state change together, so a locked level is both dimmed and
        // closed to presses.
        button->setBright(!locked);
        button->setEnabled(!locked);
    }
    eng::ui::ImageView* marker = getLevelMarker(level);
    if (marker == nullptr) {
        return;
    }
    marker->loadTexture(localised(isNewestLevel(Global::data.curMap, level) ? kNewestMarker : kOtherMarker));
    // Locked levels have no marker, so only open ones go on to the growing below.
    marker->setVisible(!locked);
    if (locked || !animated) {
        return;
    }
    marker->stopActionByTag(kMarkerGrowTag);
    // Starts from nothing, and the eased growth swings slightly past full size before it settles
    // at 1.
    marker->setScale(0.0f);
    eng::Ptr<eng::ActionInterval> grow = backOut(eng::ScaleTo::create(kMarkerGrowSeconds, 1.0f));
    // The tag goes on the eased action, because that is the one the marker runs and the one
    // stopActionByTag has to find.
    grow->setTag(kMarkerGrowTag);
    marker->runAction(grow);
}

void LevelScene::refreshLevels(bool animated)
{
    for (int level = 1; level <= kLevelCount; ++level) {
        // Everything below reads curMap, so the caller must have stored the new map before this
        // runs.
        loadLevelTextures(level);
        applyLockRule(level, animated);
        showBest(level);
        showWatch(level);
        showPractice(level);
    }
}

namespace {

LevelScene::BestsSource& bestsSource()
{
    // Empty until a source is set, and bestsOf then answers null, which showBest treats as no
    // record.
    static LevelScene::BestsSource source;
    return source;
}

LevelScene::ReplayWatch& replayWatch()
{
    static LevelScene::ReplayWatch watch;
    return watch;
}

constexpr const char* kBestLabel = "bestLabel";
constexpr const char* kWatchButton = "watchBtn";
constexpr const char* kWatchPicture = "ui/levelUI/btn_watch.png";
constexpr const char* kWatchPressed = "ui/levelUI/btn_watch_down.png";
// Just over the level's badge, under the carousel.
constexpr float kWatchRise = 14.0f;
constexpr const char* kBestFont = "ui/common/task.fnt";
constexpr float kBestDrop = 4.0f;
constexpr float kBestScale = 0.65f;

} // namespace

void LevelScene::setBestsSource(BestsSource source) { bestsSource() = std::move(source); }

const LevelBests* LevelScene::bestsOf(int map, int level) { return bestsSource() ? bestsSource()(map, level) : nullptr; }

void LevelScene::setReplayWatch(ReplayWatch watch) { replayWatch() = std::move(watch); }

eng::ui::Button* LevelScene::shownButtonOn(int level, const char* name) const
{
    eng::ui::Button* button = getLevelButton(level);
    auto* child = button ? dynamic_cast<eng::ui::Button*>(button->getChildByName(name)) : nullptr;
    // A hidden button counts as absent, because the widget is kept and only hidden on maps where
    // it has no use.
    return child != nullptr && child->isVisible() ? child : nullptr;
}

eng::ui::Button* LevelScene::getWatchButton(int level) const { return shownButtonOn(level, kWatchButton); }

void LevelScene::showWatch(int level)
{
    eng::ui::Button* button = getLevelButton(level);
    if (button == nullptr) {
        return;
    }
    const int map = Global::data.curMap;
    const ReplayWatch& source = replayWatch();
    // Both functions must be set, and a locked level is ruled out before the source is asked
    // whether it has a replay.
    const bool shown = source.has && source.watch && !isLevelLocked(map, level) && source.has(map, level);
    auto* watch = dynamic_cast<eng::ui::Button*>(button->getChildByName(kWatchButton));
    // Made the first time a level has something to watch and then reused for the other maps, where
    // only its visibility changes.
    if (watch == nullptr && shown) {
        eng::Ptr<eng::ui::Button> made = eng::ui::Button::create(localised(kWatchPicture), localised(kWatchPressed));
        if (!made) {
            return;
        }
        made->setName(kWatchButton);
        made->setAnchorPoint({0.5f, 0.0f});
        // With the anchor at its bottom centre, the button sits in the middle, 14 points above the
        // top of the level button.
        made->setPosition({button->getContentSize().width / 2.0f, button->getContentSize().height + kWatchRise});
        // Captures only the level. The same button serves all maps, so the map is read when the
        // press comes, not when the button was made.
        made->addTouchEventListener([level](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::Ended) {
                return;
            }
            playButtonSound();
            // Looked up again at the press, since the stored functions may have been replaced or
            // emptied since the button was made.
            if (const ReplayWatch& now = replayWatch(); now.watch) {
                now.watch(Global::data.curMap, level);
            }
        });
        button->addChild(made);
        watch = made.get();
    }
    if (watch != nullptr) {
        watch->setVisible(shown);
        // Touches are switched off along with the picture, so the two states can't differ.
        watch->setTouchEnabled(shown);
    }
}

std::string LevelScene::bestLine(const LevelBests& bests)
{
    const std::optional<Best>& time = bests.of(BestFigure::Time);
    // Without a best time there is no line at all, even if stars are recorded; the empty text
    // makes showBest hide the label.
    if (!time) {
        return {};
    }
    const std::optional<Best>& stars = bests.of(BestFigure::Stars);
    // Missing stars count as none won.
    const int won = stars ? static_cast<int>(stars->value) : 0;
    // The two glyphs of the table's text: a star won, then one not.
    const std::string_view glyphs = GameTexts::kBestStars.en;
    // The text is cut in the middle by bytes, so both glyphs must have the same length in bytes
    // for each half to hold a whole one.
    const std::string_view full = glyphs.substr(0, glyphs.size() / 2);
    const std::string_view empty = glyphs.substr(glyphs.size() / 2);
    std::string line;
    for (int i = 0; i < 3; ++i) {
        // Two stars won give full, full, empty, followed by a space and the formatted time. A
        // value above 3 still draws only three stars.
        line += i < won ? full : empty;
    }
    return line + " " + GameScene::formatPlayTime(static_cast<float>(time->value));
}

eng::LabelBMFont* LevelScene::getBestLabel(int level) const
{
    eng::ui::Button* button = getLevelButton(level);
    auto* label = button ? dynamic_cast<eng::LabelBMFont*>(button->getChildByName(kBestLabel)) : nullptr;
    return label != nullptr && label->isVisible() ? label : nullptr;
}

void LevelScene::showBest(int level)
{
    eng::ui::Button* button = getLevelButton(level);
    if (button == nullptr) {
        return;
    }
    const LevelBests* bests = bestsOf(Global::data.curMap, level);
    // A locked level or one without a record gives an empty text, which leads to a hidden label
    // below.
    const std::string line = bests != nullptr && !isLevelLocked(Global::data.curMap, level) ? bestLine(*bests) : "";
    auto* label = dynamic_cast<eng::LabelBMFont*>(button->getChildByName(kBestLabel));
    // The label is made only when there is something to write, and later refreshes reuse it.
    if (label == nullptr && !line.empty()) {
        eng::Ptr<eng::LabelBMFont> made = eng::LabelBMFont::create("", languagePath + kBestFont);
        if (!made) {
            return;
        }
        made->setName(kBestLabel);
        made->setAnchorPoint({0.5f, 1.0f});
        made->setScale(kBestScale);
        made->setPosition({button->getContentSize().width / 2.0f, -kBestDrop});
        button->addChild(made);
        label = made.get();
    }
    if (label != nullptr) {
        label->setString(line);
        // Also clears a line left from the map shown before, when the new map has no best for this
        // level.
        label->setVisible(!line.empty());
    }
}

void LevelScene::onCallBack(eng::Ref* mapItem)
{
    const int map = levelOf(mapItem);
    // A sender without a valid map number changes neither the map nor the title, but the levels
    // are still refreshed.
    if (isMapNumber(map)) {
        Global::data.curMap = map;
        if (_levelTitle != nullptr) {
            _levelTitle->loadTexture(numbered("ui/levelUI/title_map_", map, ".png"));
        }
    }
    refreshLevels(true);
    playButtonSound();
}

void LevelScene::startAnim()
{
    if (_topBar != nullptr) {
        // The bar is first moved off by kBarSlide and then moved back by the same amount, so it
        // ends where the layout put it.
        _topBar->setPosition(_topBar->getPosition() + eng::Vec2(0.0f, kBarSlide));
        _topBar->runAction(backOut(eng::MoveBy::create(kBarSlideSeconds, {0.0f, -kBarSlide})));
    }
    if (_bottomBar != nullptr) {
        _bottomBar->setPosition(_bottomBar->getPosition() - eng::Vec2(0.0f, kBarSlide));
        _bottomBar->runAction(backOut(eng::MoveBy::create(kBarSlideSeconds, {0.0f, kBarSlide})));
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        if (eng::ui::Button* button = getLevelButton(level)) {
            // Lower levels are drawn in front, so each button comes out from behind the one before
            // it.
            button->setLocalZOrder(kButtonZOrderBase - level);
        }
        if (eng::ui::ImageView* marker = getLevelMarker(level)) {
            // The markers stay hidden while the buttons travel; the refresh at the end shows those
            // of the open levels.
            marker->setVisible(false);
            marker->setLocalZOrder(kMarkerZOrder);
        }
    }
    for (int level = 2; level <= kLevelCount; ++level) {
        eng::ui::Button* button = getLevelButton(level);
        eng::ui::ImageView* from = getLevelMarker(level - 1);
        eng::ui::ImageView* to = getLevelMarker(level);
        if (button == nullptr || from == nullptr || to == nullptr) {
            continue;
        }
        // Starts at the marker of the level before and moves to its own. Level 1 has no
        // predecessor and stays in place.
        button->setPosition(from->getPosition());
        const bool last = level == kLevelCount;
        // The delay grows by one step per level and the move takes one step, so the buttons follow
        // each other: level 2 starts after 2 steps and arrives after 3, just as level 3 appears.
        button->runAction(eng::Sequence::create(
            eng::Hide::create(), eng::DelayTime::create(static_cast<float>(level) * kButtonStepSeconds),
            eng::Show::create(), backOut(eng::MoveTo::create(kButtonStepSeconds, to->getPosition())),
            eng::CallFunc::create([this, last] {
                // Only the last button selects the map again, which lets all markers grow
                // together. It uses the map current at that moment, so a map chosen during the
                // animation is kept.
                if (last) {
                    onCallBack(getMapItem(Global::data.curMap));
                }
            })));
    }
}

void LevelScene::endAnim(Callback callback)
{
    // The callback rides on the top bar's move; the bottom bar only slides along and carries none.
    eng::Ptr<eng::CallFunc> then = callback ? eng::CallFunc::create(std::move(callback)) : nullptr;
    if (_topBar != nullptr) {
        _topBar->runAction(
            eng::Sequence::create(backOut(eng::MoveBy::create(kLeaveSeconds, {0.0f, kTopBarLeave})), then));
    } else if (then) {
        // Without the bar the screen still leaves when the bar would have arrived.
        runAction(eng::Sequence::create(eng::DelayTime::create(kLeaveSeconds), then));
    }
    if (_bottomBar != nullptr) {
        _bottomBar->runAction(backOut(eng::MoveBy::create(kLeaveSeconds, {0.0f, -kBottomBarLeave})));
    }
}

void LevelScene::onLevelGameCallBack(eng::Ref* button, eng::ui::TouchEventType type)
{
    if (type != eng::ui::TouchEventType::Ended) {
        return;
    }
    const int level = levelOf(button);
    // Only an open level of the shown map leaves, and only once.
    if (_leaving || !isLevelNumber(level) || isLevelLocked(Global::data.curMap, level)) {
        return;
    }
    // Set before the bars move, so further presses on levels or Back are ignored while the screen
    // leaves.
    _leaving = true;
    // The chosen level is stored before the garage is created, so the next scene can already read
    // it.
    Global::data.curLevel = level;
    PlayRules::setPractice(false);
    endAnim({});
    endAnim([this] {
        // The garage is made only when the bars are gone. A null result keeps this screen and
        // brings the bars back.
        if (eng::Ptr<eng::Scene> garage = garageFactory()()) {
            eng::Director::getInstance()->replaceScene(garage.get());
        } else {
            // Not from inside the bar's own action, which comeBack stops.
            scheduleOnce([this](float) { comeBack(); }, 0.0f, "comeBack");
        }
    });
    playButtonSound();
}

void LevelScene::onLevelCallBack(eng::Ref* button, eng::ui::TouchEventType type)
{
    // The null test matters when the layout has no back button, because a null sender would then
    // equal _backBtn.
    if (type != eng::ui::TouchEventType::Ended || button == nullptr || button != _backBtn) {
        return;
    }
    goBack();
}

void LevelScene::comeBack()
{
    // Accepts presses again, stops what is left of the leaving moves and sets both bars to the
    // places noted in loadLayout. Without the stop, a running move would carry a bar away again.
    _leaving = false;
    if (_topBar != nullptr) {
        _topBar->stopAllActions();
        _topBar->setPosition(_topRest);
    }
    if (_bottomBar != nullptr) {
        _bottomBar->stopAllActions();
        _bottomBar->setPosition(_bottomRest);
    }
}

void LevelScene::goBack()
{
    if (_leaving) {
        return;
    }
    _leaving = true;
    // Leaves as a level does, but leads to the title and leaves the saved level untouched.
    endAnim([this] {
        if (eng::Ptr<eng::Scene> title = LogoScene::createScene()) {
            eng::Director::getInstance()->replaceScene(title.get());
        } else {
            // Not from inside the bar's own action, which comeBack stops.
            scheduleOnce([this](float) { comeBack(); }, 0.0f, "comeBack");
        }
    });
    playButtonSound();
}

eng::ui::Button* LevelScene::getLevelButton(int level) const
{
    // The range is checked before the array is read, so a number outside 1 to 6 gives null, just
    // like a widget missing from the layout. Callers need a single null test for both cases.
    return isLevelNumber(level) ? _levelButtons[static_cast<std::size_t>(level - 1)] : nullptr;
}

eng::ui::ImageView* LevelScene::getLevelMarker(int level) const
{
    return isLevelNumber(level) ? _levelMarkers[static_cast<std::size_t>(level - 1)] : nullptr;
}

eng::MenuItem* LevelScene::getMapItem(int map) const
{
    return isMapNumber(map) ? _mapItems[static_cast<std::size_t>(map - 1)].get() : nullptr;
}

eng::Node* LevelScene::getLockBadge(int map) const
{
    // Null for a map outside the range and for one that was open when the badges were made.
    return isMapNumber(map) ? _lockBadges[static_cast<std::size_t>(map - 1)] : nullptr;
}
