/*
 * Turns touches in world points into a claimed press, a highlight and callbacks. A touch passes
 * through began, moved and then ended or cancelled; `_touchClaimed`, set only by an accepted
 * began, gates the later steps, so a refused touch has no effect on them. Each accepted step
 * stores the point, updates the highlight, runs the subclass hook and reports to the callback
 * last. Changes to touch enabling, swallowing or being on stage go through updateListener, which
 * matches the listener to the new state.
 */
#include "engine/ui/Widget.h"

namespace eng::ui {

Ptr<Widget> Widget::create() { return createWithInit<Widget>(); }

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    updateListener();
}

void Widget::setEnabled(bool enabled)
{
    // Clears the highlight directly rather than through setHighlighted, so onPressStateChanged
    // runs once. A claimed touch stays claimed: its release still reports, but as Canceled,
    // because onTouchEnded also asks for `_enabled`.
    _enabled = enabled;
    if (!enabled) {
        _highlighted = false;
    }
    onPressStateChanged();
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted != _highlighted) {
        _highlighted = highlighted;
        onPressStateChanged();
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    updateListener();
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

bool Widget::canTakeTouches() const
{
    if (!_touchEnabled || !_enabled) {
        return false;
    }
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::isClippedAt(const Vec2& worldPoint) const
{
    // Starts at the parent, since a clipping widget does not hide itself. Ancestors that are plain
    // nodes fail the cast and are passed over.
    for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
        const auto* clip = dynamic_cast<const Widget*>(n);
        if (clip != nullptr && clip->clipsChildren() && !clip->hitTest(worldPoint)) {
            return true;
        }
    }
    return false;
}

void Widget::report(TouchEventType type)
{
    if (_touchCallback) {
        // The callback may remove this widget; keep it alive until it returns.
        Ptr<Widget> self(this);
        // Runs a copy, because the callback may call addTouchEventListener and so replace the
        // function that is still running.
        TouchCallback callback = _touchCallback;
        callback(this, type);
    }
}

bool Widget::onTouchBegan(const Vec2& worldPoint)
{
    _touchClaimed = false;
    if (!canTakeTouches() || !hitTest(worldPoint) || isClippedAt(worldPoint)) {
        return false;
    }
    _touchClaimed = true;
    _touchBeganPosition = worldPoint;
    _touchMovePosition = worldPoint;
    setHighlighted(true);
    handleTouchBegan(worldPoint);
    report(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(const Vec2& worldPoint)
{
    if (!_touchClaimed) {
        return;
    }
    _touchMovePosition = worldPoint;
    setHighlighted(_enabled && hitTest(worldPoint));
    handleTouchMoved(worldPoint);
    report(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Vec2& worldPoint)
{
    if (!_touchClaimed) {
        return;
    }
    _touchClaimed = false;
    _touchEndPosition = worldPoint;
    // Worked out before the highlight change and the release hook, since overrides of either may
    // move or disable the widget.
    const bool inside = _enabled && hitTest(worldPoint);
    setHighlighted(false);
    handleTouchReleased();
    report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(const Vec2& worldPoint)
{
    if (!_touchClaimed) {
        return;
    }
    _touchClaimed = false;
    _touchEndPosition = worldPoint;
    setHighlighted(false);
    handleTouchReleased();
    report(TouchEventType::Canceled);
}

bool Widget::press()
{
    // A 200x100 widget is pressed at (100, 50) in its own space, converted to world space because
    // the touch entry points expect that.
    const Size& size = getContentSize();
    const Vec2 centre = convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    if (!onTouchBegan(centre)) {
        return false;
    }
    onTouchEnded(centre);
    return true;
}

Widget* Widget::getChildWidgetByName(const std::string& name) const
{
    return dynamic_cast<Widget*>(getChildByName(name));
}

Widget* Widget::seekWidgetByName(const Node* root, const std::string& name)
{
    if (root == nullptr) {
        return nullptr;
    }
    // Only the one node the search returns is cast: if it is not a widget the result is null, even
    // when a widget elsewhere shares the name.
    return dynamic_cast<Widget*>(root->findDescendantByName(name));
}

void Widget::onEnter()
{
    // The base call comes first because updateListener reads isRunning().
    Node::onEnter();
    updateListener();
}

void Widget::onExit()
{
    Node::onExit();
    updateListener();
}

} // namespace eng::ui
