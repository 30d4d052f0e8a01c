/*
 * Turns the finger's offset from a fixed base point into a tilt of the handle and a position for
 * the scope. A touch is accepted only if it starts on the background picture; each move is then
 * converted to the layer's space and passed to the two static mapping functions. The scope is
 * looked up through one finder shared by every stick and by moveScopeBy, and it is asked again on
 * each move, so no pointer to a scope is kept between events.
 */
#include "Widgets/Joystick.h"
#include "engine/base/StableMath.h"

#include "Systems/LanguagePath.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kBackgroundPicture = "ui/mainUI/ui_control_bg.png";
constexpr const char* kHandlePicture = "ui/mainUI/ui_control_point.png";
constexpr eng::Vec2 kHandleOffset{0.0f, 10.0f};
// The scope moves three times as far as the finger, from the bottom centre of the screen,
// and stays inside the upper play area.
constexpr float kScopeGain = 3.0f;
constexpr eng::Vec2 kScopeOrigin{400.0f, 0.0f};
constexpr eng::Rect kScopeArea{60.0f, 64.0f, 700.0f, 336.0f};

Joystick::ScopeFinder& scopeFinder()
{
    // Built on first use and empty until setScopeFinder is called, so callers test it before
    // calling it: calling an empty std::function throws.
    static Joystick::ScopeFinder finder;
    return finder;
}

eng::Vec2 offsetFromBase(const eng::Vec2& location)
{
    eng::Vec2 d = location - Joystick::kBasePoint;
    // The stick never points below its base.
    if (d.y < 0.0f) {
        // A finger 20 below the base at the same x gives (0, 1), which keeps the handle upright
        // instead of turning it over.
        d.y = 1.0f;
    }
    return d;
}

} // namespace

eng::Ptr<Joystick> Joystick::create() { return eng::createWithInit<Joystick>(); }

void Joystick::setScopeFinder(ScopeFinder finder) { scopeFinder() = std::move(finder); }

bool Joystick::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    _basePoint = kBasePoint;

    _background = eng::ui::ImageView::create(languagePath + kBackgroundPicture);
    _background->setAnchorPoint({0.5f, 0.0f});
    _background->setPosition(_basePoint);
    _background->setOpacity(kOpacity);
    addChild(_background.get());

    _handle = eng::ui::ImageView::create(languagePath + kHandlePicture);
    _handle->setAnchorPoint({0.5f, 0.1f});
    _handle->setPosition(_basePoint + kHandleOffset);
    _handle->setOpacity(kOpacity);
    addChild(_handle.get());

    _listener = eng::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

eng::Vec2 Joystick::scopePointFor(const eng::Vec2& location)
{
    const eng::Vec2 d = offsetFromBase(location);
    // The same as the origin plus the unit direction times three lengths, without
    // dividing by a zero length at the base itself.
    const float x = kScopeOrigin.x + kScopeGain * d.x;
    // A finger at (700, 65) is (50, 60) from the base, so the scope goes to (400 + 150, 0 + 180) =
    // (550, 180). At (780, 5) the raw point (790, 0) is clamped to (760, 64).
    const float y = kScopeOrigin.y + kScopeGain * d.y;
    return {std::clamp(x, kScopeArea.getMinX(), kScopeArea.getMaxX()),
            std::clamp(y, kScopeArea.getMinY(), kScopeArea.getMaxY())};
}

float Joystick::handleTiltFor(const eng::Vec2& location)
{
    const eng::Vec2 d = offsetFromBase(location);
    // atan2 measures from the positive x axis, while the tilt is measured from upright, hence the
    // subtraction from 90: an offset of (50, 50) is 45 degrees and tilts the handle 45 to the
    // right.
    const double degrees = eng::math::atan2(d.y, d.x) * 180.0 / std::numbers::pi;
    return std::clamp(static_cast<float>(90.0 - degrees), -90.0f, 90.0f);
}

void Joystick::moveScopeBy(const eng::Vec2& delta)
{
    eng::Node* scope = scopeFinder() ? scopeFinder()() : nullptr;
    if (scope == nullptr) {
        return;
    }
    // Relative to where the scope is now and without the gain, unlike a drag, which sets an
    // absolute position.
    const eng::Vec2 p = scope->getPosition() + delta;
    scope->setPosition({std::clamp(p.x, kScopeArea.getMinX(), kScopeArea.getMaxX()),
                        std::clamp(p.y, kScopeArea.getMinY(), kScopeArea.getMaxY())});
}

bool Joystick::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    const eng::Vec2 local = convertToNodeSpace(touch->getLocation());
    return _background->getBoundingBox().containsPoint(local);
}

void Joystick::onTouchMoved(eng::Touch* touch, eng::Event*)
{
    const eng::Vec2 local = convertToNodeSpace(touch->getLocation());
    _handle->setRotation(handleTiltFor(local));
    // No tank (or no scope yet): the handle still follows, nothing else moves.
    eng::Node* scope = scopeFinder() ? scopeFinder()() : nullptr;
    if (scope != nullptr) {
        scope->setPosition(scopePointFor(local));
    }
}

void Joystick::onTouchEnded(eng::Touch*, eng::Event*) {}
