#pragma once

#include "engine/menus/MenuItem.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace eng {

class EventListenerTouchOneByOne;
class Touch;

// Holds menu items and turns touches into selection and activation: the item under a
// touch is selected while the finger is on it and activated when the finger lifts on it.
// The menu's position is the origin its items are laid out around (the screen centre
// by default). It swallows the touches it claims.
class Menu : public Layer {
public:
    static Ptr<Menu> createWithArray(const std::vector<Ptr<MenuItem>>& items);
    template <typename... Items>
    static Ptr<Menu> create(Items*... items)
    {
        return createWithArray({Ptr<MenuItem>(items)...});
    }
    bool initWithArray(const std::vector<Ptr<MenuItem>>& items);

    void addItem(MenuItem* item) { addChild(item); }

    // Items in a column centred on the menu's origin, first at the top.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.0f); }
    void alignItemsVerticallyWithPadding(float padding);
    // Items in a row centred on the menu's origin, first at the left.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.0f); }
    void alignItemsHorizontallyWithPadding(float padding);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    MenuItem* getSelectedItem() const { return _selectedItem.get(); }

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

private:
    std::vector<MenuItem*> items() const;
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool isShownOnScreen() const;

    bool _enabled = true;
    Ptr<MenuItem> _selectedItem;
    bool _tracking = false;
    Ptr<EventListenerTouchOneByOne> _listener;
};

} // namespace eng
