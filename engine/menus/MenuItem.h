#pragma once

#include "engine/base/Node.h"

#include <functional>

namespace eng {

// Something a Menu can select and activate. The callback gets the item itself.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static Ptr<MenuItem> create(Callback callback = {});
    bool initWithCallback(Callback callback);

    MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // Runs the callback when enabled.
    virtual void activate();
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The item's rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }

private:
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

} // namespace eng
