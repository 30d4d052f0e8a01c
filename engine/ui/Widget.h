#pragma once

#include "engine/base/Node.h"
#include "engine/events/EventListenerTouchOneByOne.h"

#include <functional>
#include <string>

namespace eng::ui {

enum class TouchEventType { Began,
                            Moved,
                            Ended,
                            Canceled };

// Base of every UI widget: a node that can take touches, be enabled or disabled, and look
// bright or dimmed. Touches are hit-tested against the content rectangle in the widget's own
// space; a touch that starts inside is claimed, and it ends as Ended when released inside,
// Canceled when released outside.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Ptr<Widget> create();

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    bool hasTouchEventListener() const { return static_cast<bool>(_touchCallback); }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A disabled widget takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A widget that is not bright shows its dimmed (disabled) look.
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    // True while a claimed touch is inside the widget.
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }

    // Whether a point in world (design) space lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Visible up to the root, enabled and touch enabled.
    bool canTakeTouches() const;
    // A widget that shows its children only inside its own rectangle (a list) also takes
    // their touches only there.
    virtual bool clipsChildren() const { return false; }
    // Whether a clipping ancestor hides this world point.
    bool isClippedAt(const Vec2& worldPoint) const;

    // Touch entry points, in world (design) points. Began returns whether the touch was claimed.
    bool onTouchBegan(const Vec2& worldPoint);
    void onTouchMoved(const Vec2& worldPoint);
    void onTouchEnded(const Vec2& worldPoint);
    void onTouchCancelled(const Vec2& worldPoint);
    // A tap on the centre, for keys and pads: the same checks and callbacks as a finger.
    // False when the widget takes no touches there.
    bool press();
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Direct child of that name, or null.
    Widget* getChildWidgetByName(const std::string& name) const;
    // Depth-first search of the subtree (this widget excluded).
    Node* seekByName(const std::string& name) const { return findDescendantByName(name); }
    static Widget* seekWidgetByName(const Node* root, const std::string& name);

    void onEnter() override;
    void onExit() override;

protected:
    // The look changed: normal, pressed or disabled.
    virtual void onPressStateChanged() {}
    // Hooks for widgets that follow the finger themselves (lists).
    virtual void handleTouchBegan(const Vec2&) {}
    virtual void handleTouchMoved(const Vec2&) {}
    virtual void handleTouchReleased() {}

    Color4B displayedColor4B() const { return Color4B(getDisplayedColor(), getDisplayedOpacity()); }

private:
    void setHighlighted(bool highlighted);
    void report(TouchEventType type);
    void updateListener();

    TouchCallback _touchCallback;
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    bool _touchClaimed = false;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    Ptr<EventListenerTouchOneByOne> _listener;
};

} // namespace eng::ui
