/*
 * Lays out the menu items among its children and follows one touch at a time over them. Entering
 * the scene registers a touch listener; leaving removes it and drops any selection. A touch that
 * begins on an item starts tracking, each move picks again the item under the finger, and lifting
 * activates whichever item is selected then. _tracking and _selectedItem carry this state between
 * the callbacks, so a second touch is refused while one is tracked.
 */
#include "engine/menus/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/HitTest.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace eng {

Ptr<Menu> Menu::createWithArray(const std::vector<Ptr<MenuItem>>& items)
{
    Ptr<Menu> menu(new Menu());
    return menu->initWithArray(items) ? menu : nullptr;
}

bool Menu::initWithArray(const std::vector<Ptr<MenuItem>>& items)
{
    Layer::init();
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width * 0.5f, win.height * 0.5f);
    for (const auto& item : items) {
        if (item) {
            addChild(item);
        }
    }
    return true;
}

// Collects the direct children that are menu items, in child order; other children are skipped.
// The pointers do not own the items, so the list is rebuilt for each use and not kept.
std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> out;
    for (const auto& child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child.get())) {
            out.push_back(item);
        }
    }
    return out;
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const auto list = items();
    if (list.empty()) {
        return;
    }
    // Starting at minus one padding cancels the surplus one the loop adds. Two items 40 high with
    // padding 5 give 85: the top edge is 42.5 and the centres land at 22.5 and -22.5. Placing
    // centres relies on the items' middle anchor point.
    float height = -padding;
    for (MenuItem* item : list) {
        height += item->getContentSize().height * item->getScaleY() + padding;
    }
    float y = height * 0.5f;
    for (MenuItem* item : list) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0.0f, y - h * 0.5f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const auto list = items();
    if (list.empty()) {
        return;
    }
    // Same sum along x: widths 100 and 60 with padding 10 give 170, so the row starts at -85 and
    // the centres are -35 and 55.
    float width = -padding;
    for (MenuItem* item : list) {
        width += item->getContentSize().width * item->getScaleX() + padding;
    }
    float x = -width * 0.5f;
    for (MenuItem* item : list) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w * 0.5f, 0.0f);
        x += w + padding;
    }
}

void Menu::onEnter()
{
    Layer::onEnter();
    // A listener that is still registered is kept, so each touch is reported once.
    if (_listener) {
        return;
    }
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    _listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    _listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Menu::onExit()
{
    if (_listener) {
        // The listener holds the menu; dropping it here lets an unused menu go.
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
        _listener = nullptr;
    }
    // Leaving in the middle of a touch must not leave an item looking pressed.
    if (_selectedItem) {
        _selectedItem->unselected();
        _selectedItem = nullptr;
    }
    _tracking = false;
    Layer::onExit();
}

bool Menu::isShownOnScreen() const
{
    // The walk starts at the menu itself; one hidden ancestor is enough to refuse touches.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const
{
    const auto list = items();
    // Front-most first: later children draw on top of earlier ones at the same z.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && isPointInNode(*item, worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch)
{
    if (_tracking || !_enabled || !isRunning() || !isShownOnScreen()) {
        return false;
    }
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) {
        return false;
    }
    _selectedItem = item;
    _tracking = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!_tracking) {
        return;
    }
    MenuItem* item = itemAt(touch->getLocation());
    if (item == _selectedItem.get()) {
        return;
    }
    if (_selectedItem) {
        _selectedItem->unselected();
    }
    // May become null when the finger slides off. Tracking goes on, so sliding back onto an item
    // selects it again.
    _selectedItem = item;
    if (item) {
        item->selected();
    }
}

void Menu::onTouchEnded(Touch* touch)
{
    (void)touch;
    _tracking = false;
    // The selection is cleared before activate because the callback may change or remove the menu.
    // The local pointer keeps the item alive meanwhile, and no member is touched afterwards.
    Ptr<MenuItem> item = std::move(_selectedItem);
    _selectedItem = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch)
{
    (void)touch;
    _tracking = false;
    if (_selectedItem) {
        _selectedItem->unselected();
        _selectedItem = nullptr;
    }
}

} // namespace eng
