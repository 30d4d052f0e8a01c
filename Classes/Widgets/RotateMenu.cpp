/*
 * Lays menu items out on a ring described by one angle in radians, _angle, and a step between
 * neighbours, _unitAngle. Item i stands at i * _unitAngle + _angle, and 0 is the front. A drag
 * changes _angle and places the items directly; on release rectify snaps it to a whole step, the
 * items animate there, and a scheduled callback then selects and activates the one in front. A new
 * touch cancels both the animation and that callback.
 */
#include "Widgets/RotateMenu.h"
#include "engine/base/StableMath.h"

#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr const char* kSettleKey = "actionEndCallBack";

} // namespace

eng::Ptr<RotateMenu> RotateMenu::create() { return eng::createWithInit<RotateMenu>(); }

bool RotateMenu::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    _angle = 0.0f;
    setIgnoreAnchorPointForPosition(false);
    _currentItem = nullptr;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    setContentSize({win.width * 2.0f / 3.0f, win.height * 2.0f / 3.0f});
    setAnchorPoint({0.5f, 0.5f});

    _listener = eng::EventListenerTouchOneByOne::create();
    _listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

float RotateMenu::getRadius() const { return getContentSize().width / 3.0f + 70.0f; }

void RotateMenu::addMenuItem(eng::MenuItem* item)
{
    if (item == nullptr) {
        return;
    }
    const eng::Size size = getContentSize();
    item->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(item);
    _items.emplace_back(item);
    // Spreads the items evenly, 90 degrees apart for four, and replaces a step set through
    // setUnitAngle. The ring also goes back to angle 0, with the first item in front.
    _unitAngle = static_cast<float>(kTwoPi / static_cast<double>(_items.size()));
    reset();
    updatePosition();
}

void RotateMenu::reset() { _angle = 0.0f; }

RotateMenu::Placement RotateMenu::placementOf(std::size_t index) const
{
    const eng::Size size = getContentSize();
    const double theta = static_cast<double>(index) * _unitAngle + _angle;
    const double s = eng::math::sin(theta);
    const double c = eng::math::cos(theta);
    Placement p;
    // The sine gives the sideways offset and the cosine the depth. In front (theta 0) an item is
    // centred with z order 180, opacity 255 and scale 1; at the back (theta pi) it is centred with
    // -180, 195 and 0.5. The opacity therefore always fits its byte.
    p.position = {static_cast<float>(size.width * 0.5 + getRadius() * s), size.height * 0.5f};
    p.zOrder = static_cast<int>(c * 180.0);
    p.opacity = static_cast<std::uint8_t>(static_cast<int>(c * 30.0 + 225.0));
    p.scale = static_cast<float>(c * 0.25 + 0.75);
    return p;
}

void RotateMenu::updatePosition()
{
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Placement p = placementOf(i);
        eng::MenuItem& item = *_items[i];
        item.setPosition(p.position);
        item.setLocalZOrder(p.zOrder);
        item.setOpacity(p.opacity);
        item.setScale(p.scale);
    }
}

void RotateMenu::updatePositionWithAnimation()
{
    for (const auto& item : _items) {
        item->stopAllActions();
    }
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Placement p = placementOf(i);
        eng::MenuItem& item = *_items[i];
        item.runAction(eng::MoveTo::create(_animationDuration, p.position));
        item.runAction(eng::FadeTo::create(_animationDuration, p.opacity));
        item.runAction(eng::ScaleTo::create(_animationDuration, p.scale));
        // The z order has no action of its own and takes its final value at once, while the rest
        // is still moving.
        item.setLocalZOrder(p.zOrder);
    }
    scheduleOnce([this](float dt) { actionEndCallBack(dt); }, _animationDuration, kSettleKey);
}

void RotateMenu::scrollToItem(int index)
{
    // Turns on from the current angle, so index counts from the first item only when the angle is
    // 0. With four items, index 1 then gives -90 degrees, which brings item 1 to the front.
    _angle -= static_cast<float>(index) * _unitAngle;
    updatePosition();
}

float RotateMenu::disToAngle(float distance) const
{
    const float width = getContentSize().width;
    if (width <= 0.0f) {
        return 0.0f;
    }
    // Dragging half the content width turns the ring by one step.
    return distance / (width * 0.5f) * _unitAngle;
}

eng::MenuItem* RotateMenu::getCurrentItem() const
{
    if (_items.empty()) {
        return nullptr;
    }
    if (_unitAngle <= 0.0f) {
        return _items.front().get();
    }
    // Solves index * _unitAngle + _angle = one full turn for the index. With four items and an
    // angle of 90 degrees that is 270 / 90 = 3. The small extra term keeps a result such as 2.9999
    // from being truncated to the item before.
    const double steps = (kTwoPi - _angle) / _unitAngle + _unitAngle * 0.1;
    const long count = static_cast<long>(_items.size());
    // The ring may have been turned by whole turns either way: wrap into range.
    long index = static_cast<long>(steps) % count;
    // In C++ the remainder takes the sign of the dividend, so it can be negative here.
    if (index < 0) {
        index += count;
    }
    return _items[static_cast<std::size_t>(index)].get();
}

void RotateMenu::rectify(bool forward)
{
    if (_items.empty() || _unitAngle <= 0.0f) {
        return;
    }
    double a = _angle;
    while (a < 0.0) {
        a += kTwoPi;
    }
    while (a > kTwoPi) {
        a -= kTwoPi;
    }
    // After the shift the angle is cut down to a whole step, so a drag moves on once it passes a
    // third of a step in either direction. With 90-degree steps, dragging forward from 0 to 35
    // gives 95 and snaps to 90, while 25 gives 85 and returns to 0. Backward from 90 to 55 gives
    // 85 and snaps to 0. The wrapping above keeps the value non-negative, as trunc rounds towards
    // zero.
    a += _unitAngle * (forward ? 2.0 / 3.0 : 1.0 / 3.0);
    _angle = static_cast<float>(std::trunc(a / _unitAngle) * _unitAngle);
}

void RotateMenu::actionEndCallBack(float)
{
    _currentItem = getCurrentItem();
    if (_currentItem) {
        _currentItem->selected();
        _currentItem->activate();
    }
}

bool RotateMenu::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    const eng::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!eng::Rect(eng::Vec2(), getContentSize()).containsPoint(local)) {
        return false;
    }
    for (const auto& item : _items) {
        item->stopAllActions();
    }
    // The settle belongs to the animation just stopped; the new touch brings its own.
    unschedule(kSettleKey);
    if (_currentItem) {
        _currentItem->unselected();
    }
    return true;
}

void RotateMenu::onTouchMoved(eng::Touch* touch, eng::Event*)
{
    _angle += disToAngle(touch->getDelta().x);
    updatePosition();
}

void RotateMenu::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    // Measured over the whole touch, whereas onTouchMoved adds up the steps between events. A
    // plain tap has dx 0 and counts as backward, which leaves a settled ring where it is.
    const float dx = touch->getLocation().x - touch->getStartLocation().x;
    rectify(dx > 0.0f);
    // The step cancels out of this comparison: the limit is a 24th of the content width, 25 points
    // for a width of 600, however many items there are.
    if (disToAngle(std::fabs(dx)) < _unitAngle / 12.0f && _currentItem) {
        _currentItem->activate();
    }
    updatePositionWithAnimation();
}
