/*
 * Builds and runs the title screen. init() loads the title's sheets and particles, places the
 * layout art, then adds the fire, the overlay and two menus; the heavier battle sheets wait until
 * the screen's transition has finished. Buttons that lead to another scene end in fadeTo(), which
 * sets _leaving, while the options, how-to-play and daily reward pages open over the title.
 * _leaving and _dailyPopup are the shared state those handlers check before acting. Host features
 * such as rating, sharing and quitting go through JniUtility.
 */
#include "Screens/LogoScene.h"

#include "Controller/Battle.h"
#include "Controller/EffectManager.h"
#include "Screens/DailyLayer.h"
#include "Screens/HowToPlayLayer.h"
#include "Screens/LevelScene.h"
#include "Screens/OptionsLayer.h"
#include "Screens/ReplaysScene.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/ParticleManager.h"
#include "Systems/ShotSheet.h"
#include "Systems/TimeHelper.h"

#include "engine/app/ScreenCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>

namespace {

constexpr const char* kButtonSound = "sounds/button.mp3";

// A particle plist and the key ParticleManager is given for it.
struct ParticleDefinition {
    const char* file;
    const char* key;
};
constexpr ParticleDefinition kParticleDefinitions[] = {
    {"anims/particles/missile_flare.plist", "missileFlare"},
    {"anims/particles/emission_part.plist", "emissionPart"},
    {"anims/particles/emission.plist", "emission"},
};

struct Sheet {
    const char* file;
    // True when the file has a copy per language, so that languagePath goes in front of it.
    bool localised;
};
constexpr Sheet kTitleSheets[] = {
    {"anims/particles/particle.plist", false},
    {"ui/logoUI/ui_anim.plist", true},
};
// Loaded once the title is on screen, in this order after the shots, for the battle and the garage.
constexpr Sheet kBattleSheets[] = {
    {"anims/expolde.plist", false},
    {"ui/bullet/skills.plist", true},
    {"ui/boss/lightning.plist", true},
    {"ui/drop/drops.plist", true},
    {"ui/player/tank.plist", true},
    {"ui/payUI/hand.plist", true},
};

// The one clock shared by every title screen. It is empty until setLocalClock() fills it, and
// being a function's static it exists before its first use, whatever the order of start-up.
LogoScene::LocalClock& localClock()
{
    static LogoScene::LocalClock clock;
    return clock;
}

// The set clock wins when there is one; otherwise the time comes from TimeHelper.
std::tm localNow()
{
    if (localClock()) {
        return localClock()();
    }
    return TimeHelper::getInstance()->getTimeStruct(-1);
}

void addSheet(const Sheet& sheet)
{
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.localised ? languagePath + sheet.file
                                                                                  : std::string(sheet.file));
}

void playButtonSound() { AudioHelper::getInstance()->playSound(kButtonSound); }

// True for bytes below 0x20 and for 0x7f. The cast matters where char is signed: a UTF-8 byte such
// as 0xC3 would otherwise be negative, compare below 0x20 and count as a control character.
bool hasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// True when a whole piece between slashes is "..": "/a/../b" splits into "", "a", ".." and
// matches, while "/a..b/c" does not, because its dots are only part of a name.
bool hasParentStep(const std::string& path)
{
    std::size_t start = 0;
    while (start <= path.size()) {
        // Without a further slash find() gives npos, which min() cuts to the path's length; the
        // last piece is then checked and start moves past the end, which stops the loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

eng::Ptr<eng::Scene> LogoScene::createScene() { return create(); }

eng::Ptr<LogoScene> LogoScene::create() { return eng::createWithInit<LogoScene>(); }

// Fails only when the base scene does. A missing layout, fire, overlay or menu is left out by its
// own step and the rest of the title still comes up.
bool LogoScene::init()
{
    if (!eng::Scene::init()) {
        return false;
    }
    loadSheetsAndParticles();
    loadLayout();
    AudioHelper::getInstance()->playMusic(kMusic, true);
    addFire();
    addGuideLayer();
    addButtons();
    addPagesColumn();
    addBackKeyListener();
    return true;
}

void LogoScene::loadSheetsAndParticles()
{
    for (const Sheet& sheet : kTitleSheets) {
        addSheet(sheet);
    }
    ParticleManager* particles = ParticleManager::getInstance();
    for (const ParticleDefinition& definition : kParticleDefinitions) {
        particles->addPlistData(definition.file, definition.key);
    }
}

void LogoScene::preloadBattleSheets()
{
    ShotSheet::load();
    for (const Sheet& sheet : kBattleSheets) {
        addSheet(sheet);
    }
    EffectManager::loadEffectAnimations();
}

void LogoScene::loadLayout()
{
    // A missing layout is recorded by the loader; the buttons still work without the art.
    _root = eng::ui::LayoutLoader::createNode(languagePath + kLayout);
    if (!_root) {
        return;
    }
    addChild(_root);
    _title1 = _root->getChildByName("title1");
    _title2 = _root->getChildByName("title2");
    _plane1 = _root->getChildByName("plane1");
    _plane2 = _root->getChildByName("plane2");
    _gun = _root->getChildByName("gun");
    // A part the layout lacks is null here and is passed over.
    for (eng::Node* hidden : {_plane1, _plane2, _title2, _gun}) {
        if (hidden != nullptr) {
            hidden->setVisible(false);
        }
    }
    if (_title1 != nullptr) {
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        const eng::Size own = _title1->getContentSize();
        // Half the title's own size comes off as well as the inset, so with a centred anchor its
        // right and top edges keep the same distance from the screen's edges at any visible size.
        _title1->setPosition(visible.width - own.width * 0.5f - kTitleRightInset,
                             visible.height - own.height * 0.5f - kTitleTopInset);
    }
}

void LogoScene::addFire()
{
    _fire = eng::ParticleSystem::create(kFireParticles);
    if (_fire) {
        _fire->setPosition(kFirePoint);
        addChild(_fire);
    }
}

void LogoScene::addGuideLayer()
{
    _guideLayer = MaskLayer::create();
    if (_guideLayer) {
        addChild(_guideLayer, kOverlayZOrder);
    }
}

eng::Ptr<eng::MenuItemImage> LogoScene::makeButton(const char* name, void (LogoScene::*handler)(eng::Ref*))
{
    const std::string base = languagePath + "ui/logoUI/" + name;
    eng::Ptr<eng::MenuItemImage> item = eng::MenuItemImage::create(
        base + ".png", base + "_down.png", [this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    if (item) {
        item->setScale(kButtonScale);
    }
    return item;
}

void LogoScene::addButtons()
{
    _startItem = makeButton("start", &LogoScene::onStartCallBack);
    if (ReplaysScene::hasShelf()) {
        _replaysItem = makeButton("replays", &LogoScene::onReplaysCallBack);
    }
    // Rate and more only where the host has something to open for them.
    if (JniUtility::canGrade()) {
        _rateItem = makeButton("rate", &LogoScene::onRateCallBack);
    }
    _shareItem = makeButton("share", &LogoScene::onShareCallBack);
    if (JniUtility::canShowMore()) {
        _moreItem = makeButton("more", &LogoScene::onMoreCallBack);
    }

    // A button left out (or whose picture is missing) leaves no gap; the others keep their order.
    std::vector<eng::Ptr<eng::MenuItem>> items;
    // Null entries are the buttons skipped above or not created. The order of this list is the
    // order of the menu.
    for (const eng::Ptr<eng::MenuItemImage>& item : {_startItem, _replaysItem, _rateItem, _shareItem, _moreItem}) {
        if (item) {
            items.emplace_back(item.get());
        }
    }
    _menu = eng::Menu::createWithArray(items);
    if (!_menu) {
        return;
    }
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    _menu->setPosition(visible.width * 0.5f, visible.height / 3.5f);
    _menu->alignItemsVerticallyWithPadding(kButtonPadding);
    addChild(_menu);
}

void LogoScene::addPagesColumn()
{
    std::vector<eng::Ptr<eng::MenuItem>> items;
    for (const auto& [name, handler] :
         {std::pair{"options", &LogoScene::onOptionsCallBack}, std::pair{"how_to_play", &LogoScene::onHowToPlayCallBack},
          std::pair{"quit", &LogoScene::onQuitCallBack}}) {
        // The quit button appears only where the host can ask the player to confirm.
        if (handler == &LogoScene::onQuitCallBack && !JniUtility::canAskToQuit()) {
            continue;
        }
        if (eng::Ptr<eng::MenuItemImage> item = makeButton(name, handler)) {
            items.emplace_back(item.get());
        }
    }
    _pagesMenu = eng::Menu::createWithArray(items);
    if (!_pagesMenu) {
        return;
    }
    // Standing in the bottom right corner, clear of the tank and its shots, and below START,
    // which stays the first button the keys frame.
    float height = 0.0f;
    // Each button adds its scaled height and one padding, which is one padding too many for the
    // column. Two buttons 40 high with a padding of 10 sum to 100; taking 10 off leaves 90, so the
    // column's middle stands 45 above the bottom inset.
    for (const eng::Ptr<eng::MenuItem>& item : items) {
        height += item->getContentSize().height * kButtonScale + kButtonPadding;
    }
    const float width = eng::Director::getInstance()->getVisibleSize().width;
    _pagesMenu->setPosition(width - kPagesRightInset, kPagesBottomInset + (height - kButtonPadding) * 0.5f);
    _pagesMenu->alignItemsVerticallyWithPadding(kButtonPadding);
    addChild(_pagesMenu);
}

void LogoScene::addBackKeyListener()
{
    eng::Ptr<eng::EventListenerKeyboard> keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
        // Once the title is fading out, Back belongs to the screen coming in.
        if (key == eng::KeyCode::Back && !_leaving) {
            onBackKey();
        }
    };
    // Registered against this scene, since the handler holds a bare `this`.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void LogoScene::onEnterTransitionDidFinish()
{
    eng::Scene::onEnterTransitionDidFinish();
    preloadBattleSheets();
}

void LogoScene::onStartCallBack(eng::Ref*)
{
    playButtonSound();
    // A second tap during the fade would start a second level select.
    if (_leaving || _dailyPopup) {
        return;
    }
    // When the reward popup opens, this press ends here and no level select is made.
    if (openDailyReward()) {
        return;
    }
    fadeTo(LevelScene::createScene());
}

// A null scene leaves _leaving unset, so the title stays usable and the button can be pressed
// again.
void LogoScene::fadeTo(const eng::Ptr<eng::Scene>& next)
{
    if (!next) {
        return;
    }
    _leaving = true;
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kStartFadeSeconds, next.get()));
}

// Returns true only when the popup is on screen. False lets the start go on, also when the popup
// could not be created, so a failed reward never blocks play.
bool LogoScene::openDailyReward()
{
    // The popup's two buttons are its only way out and both claim, so once shown the claim
    // is made before the level select: it cannot come twice on one day.
    if (Battle::running().hasScene() || !DailyLayer::isDue()) {
        return false;
    }
    _dailyPopup = DailyLayer::create();
    if (!_dailyPopup) {
        return false;
    }
    addChild(_dailyPopup, kPopupZOrder);
    if (_guideLayer) {
        _guideLayer->pushView(_dailyPopup.get());
    }
    return true;
}

void LogoScene::onReplaysCallBack(eng::Ref*)
{
    playButtonSound();
    if (!_leaving && !_dailyPopup) {
        fadeTo(ReplaysScene::createScene());
    }
}

void LogoScene::onOptionsCallBack(eng::Ref*)
{
    playButtonSound();
    if (!_leaving && !_dailyPopup) {
        OptionsLayer::showOver(*this);
    }
}

void LogoScene::onHowToPlayCallBack(eng::Ref*)
{
    playButtonSound();
    if (!_leaving && !_dailyPopup) {
        // The page brings its own overlay.
        if (eng::Ptr<HowToPlayLayer> page = HowToPlayLayer::create()) {
            addChild(page.get(), kPagesZOrder);
        }
    }
}

// Takes the same way out as the Back key, so both save before the prompt.
void LogoScene::onQuitCallBack(eng::Ref*)
{
    playButtonSound();
    onBackKey();
}

void LogoScene::onRateCallBack(eng::Ref*)
{
    playButtonSound();
    JniUtility::grade();
}

void LogoScene::onMoreCallBack(eng::Ref*)
{
    playButtonSound();
    JniUtility::more();
}

void LogoScene::onShareCallBack(eng::Ref*)
{
    playButtonSound();
    // No path means the host's directory was refused; nothing is captured or shared then.
    const std::optional<std::string> path = screenshotPath(JniUtility::getSDKPath(), screenshotFileName(localNow()));
    if (!path) {
        return;
    }
    // The callback keeps its own copy of the path, because it may run after this handler has
    // returned. Sharing waits for a successful capture, so the host is not handed a file that was
    // never written.
    eng::ScreenCapture::capture(
        [shared = *path](bool succeeded, const std::string&) {
            if (succeeded) {
                JniUtility::share(shared);
            }
        },
        *path);
}

// The save is asked for before the exit prompt, as the game may be closed from there.
void LogoScene::onBackKey()
{
    Global::saveCurrentData();
    JniUtility::showExitConfirm();
}

std::string LogoScene::screenshotFileName(const std::tm& local)
{
    std::string name;
    // tm_year counts from 1900 and tm_mon from 0: 125 and 4 become 2025 and 5. The parts are
    // joined in this order, without separators or leading zeros.
    for (int part : {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec}) {
        name += std::to_string(part);
    }
    return name + ".png";
}

std::optional<std::string> LogoScene::screenshotPath(const std::string& hostDirectory, const std::string& fileName)
{
    std::string directory = hostDirectory;
    // Only an absolute directory without ".." steps or control characters is accepted. An empty
    // one skips these checks and yields a path starting at "/data/".
    if (!directory.empty() && (directory.front() != '/' || hasParentStep(directory) || hasControlCharacter(directory))) {
        return std::nullopt;
    }
    // Trailing slashes go first so that the join adds exactly one: "/files/game//" gives
    // "/files/game/data/" plus the name, and "/" ends up the same as an empty directory.
    while (!directory.empty() && directory.back() == '/') {
        directory.pop_back();
    }
    return directory + "/data/" + fileName;
}

// Replaces the clock for all title screens; an empty one brings back TimeHelper's time.
void LogoScene::setLocalClock(LocalClock clock) { localClock() = std::move(clock); }
