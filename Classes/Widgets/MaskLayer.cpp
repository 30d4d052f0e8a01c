/*
 * Dims the screen behind a stack of popups and shows one guide picture at a time. pushView and
 * popView keep the top popup one z-step in front of the layer, and fade the dimming in or out as
 * the stack fills or empties. Popups and guides share one swallowing touch listener, which stays
 * while either needs it. A touch that closes a guide runs sallowTouches, then dismissGuide, then
 * the stored callback. A change of input kind swaps the guide's picture in place.
 */
#include "Widgets/MaskLayer.h"

#include "Input/MenuFocus.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"

#include "engine/actions/FadeActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace {

// Each guide speaks of a tap, or of keys while keys are the last input.
constexpr const char* kBattleGuidePicture = "ui/mainUI/ui_guide_mask.png";
constexpr const char* kBattleGuideKeysPicture = "ui/mainUI/ui_guide_mask_keys.png";
constexpr const char* kUpgradeGuidePicture = "ui/payUI/ui_upgrade_mask.png";
constexpr const char* kUpgradeGuideKeysPicture = "ui/payUI/ui_upgrade_mask_keys.png";

bool keyWords() { return MenuFocus::getInstance().keysInUse(); }

const char* guideWords(bool upgrade)
{
    if (upgrade) {
        return keyWords() ? kUpgradeGuideKeysPicture : kUpgradeGuidePicture;
    }
    return keyWords() ? kBattleGuideKeysPicture : kBattleGuidePicture;
}
constexpr eng::Vec2 kGuidePosition{400.0f, 240.0f};
constexpr eng::Rect kUpgradeTapRect{0.0f, 0.0f, 200.0f, 100.0f};
// Tags the running fade, so a new one replaces it instead of fighting it.
constexpr int kFadeTag = 0x4d41534b;

eng::EventDispatcher& events() { return *eng::Director::getInstance()->getEventDispatcher(); }

} // namespace

eng::Ptr<MaskLayer> MaskLayer::create() { return eng::createWithInit<MaskLayer>(); }

bool MaskLayer::init()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return eng::LayerColor::init(eng::Color4B(0, 0, 0, 0), win.width, win.height);
}

void MaskLayer::addTouchListener()
{
    // Popups and guides both ask for the listener; a second one would overwrite the handle needed
    // to remove the first.
    if (_touchListener) {
        return;
    }
    _touchListener = eng::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return sallowTouches(touch, event);
    };
    events().addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void MaskLayer::removeTouchListener()
{
    if (!_touchListener) {
        return;
    }
    events().removeEventListener(_touchListener.get());
    _touchListener = nullptr;
}

void MaskLayer::fadeTo(std::uint8_t opacity, bool animated)
{
    // Stopped even without animation, or a fade still running would overwrite the opacity set
    // below.
    stopActionByTag(kFadeTag);
    if (!animated) {
        setOpacity(opacity);
        return;
    }
    eng::Ptr<eng::FadeTo> fade = eng::FadeTo::create(kFadeDuration, opacity);
    fade->setTag(kFadeTag);
    runAction(fade);
}

void MaskLayer::showMask(bool animated)
{
    addTouchListener();
    fadeTo(kMaskOpacity, animated);
}

void MaskLayer::hideMask(bool animated)
{
    // A guide still showing keeps the listener: it is the only way to dismiss it.
    if (!_guidePicture) {
        removeTouchListener();
    }
    fadeTo(0, animated);
}

void MaskLayer::pushView(eng::Node* view)
{
    if (view == nullptr) {
        return;
    }
    if (_views.empty()) {
        showMask(true);
    } else {
        // With the layer at z 10 a first popup sits at 11; pushing a second sends the first to 9,
        // behind the dimming, and popping the second brings it back to 11.
        _views.back()->setLocalZOrder(getLocalZOrder() - 1);
    }
    view->setLocalZOrder(getLocalZOrder() + 1);
    _views.emplace_back(view);
}

void MaskLayer::popView(eng::Node* view)
{
    // Only the top view can be popped; for another one nothing leaves the stack, and the code
    // below just reasserts the current state.
    if (!_views.empty() && view != nullptr && _views.back().get() == view) {
        // Held here, so that the removal below never touches a freed view.
        const eng::Ptr<eng::Node> top = std::move(_views.back());
        _views.pop_back();
        top->removeFromParent();
    }
    if (_views.empty()) {
        hideMask(true);
    } else {
        _views.back()->setLocalZOrder(getLocalZOrder() + 1);
    }
}

void MaskLayer::popAllViews()
{
    _views.clear();
    removeAllChildren();
    // Cleared before hideMask, which would otherwise keep the touch listener for a guide that is
    // gone. The guide's callback is dropped without being run.
    _guidePicture = nullptr;
    _guideActive = false;
    _upgradeGuideActive = false;
    _callback = nullptr;
    hideMask(true);
}

void MaskLayer::onEnter()
{
    eng::LayerColor::onEnter();
    // The lambda holds a bare this, so onExit has to remove the observer before the layer can go
    // away.
    eng::NotificationCenter::getInstance()->addObserver(
        this, [this](eng::Ref*) { showGuideWords(); }, kInputKindNotify);
}

void MaskLayer::onExit()
{
    eng::NotificationCenter::getInstance()->removeObserver(this, kInputKindNotify);
    eng::LayerColor::onExit();
}

void MaskLayer::showGuideWords()
{
    if (_guidePicture && (_guideActive || _upgradeGuideActive)) {
        _guidePicture->setTexture(languagePath + guideWords(_upgradeGuideActive));
    }
}

bool MaskLayer::placeGuidePicture(const char* picture)
{
    addTouchListener();
    // One picture serves both guides: while it shows, a request for the other guide is refused and
    // its callback discarded.
    if (_guidePicture) {
        return false;
    }
    _guidePicture = eng::Sprite::create(languagePath + picture);
    if (!_guidePicture) {
        // The picture is missing (its name is recorded); an empty one still takes the tap.
        _guidePicture = eng::Sprite::create();
    }
    _guidePicture->setPosition(kGuidePosition);
    addChild(_guidePicture.get());
    return true;
}

void MaskLayer::showGuide(Callback callback)
{
    if (_guideActive || !placeGuidePicture(guideWords(false))) {
        return;
    }
    _guideActive = true;
    _callback = std::move(callback);
}

void MaskLayer::showUpgradeGuide(Callback callback)
{
    if (_upgradeGuideActive || !placeGuidePicture(guideWords(true))) {
        return;
    }
    _upgradeGuideActive = true;
    // A touch at (150, 50) lies inside this rectangle and closes the guide; one at (300, 50) is
    // swallowed and the guide stays.
    _tapRect = kUpgradeTapRect;
    _callback = std::move(callback);
}

void MaskLayer::dismissGuide()
{
    removeChild(_guidePicture.get());
    _guidePicture = nullptr;
    // Open popups still need the touches blocked.
    if (_views.empty()) {
        removeTouchListener();
    }
    // Taken out first: the callback may show the next guide with a callback of its own.
    Callback done = std::move(_callback);
    _callback = nullptr;
    if (done) {
        done();
    }
}

bool MaskLayer::sallowTouches(eng::Touch* touch, eng::Event*)
{
    if (_guideActive && _guidePicture) {
        // Cleared before dismissGuide, because the callback run there may call showGuide, which
        // does nothing while this flag is set.
        _guideActive = false;
        dismissGuide();
    } else if (_upgradeGuideActive && _guidePicture && touch != nullptr &&
               _tapRect.containsPoint(touch->getLocation())) {
        _upgradeGuideActive = false;
        dismissGuide();
    }
    // Claiming the touch is what makes the listener swallow it, whether or not it closed a guide.
    return true;
}
