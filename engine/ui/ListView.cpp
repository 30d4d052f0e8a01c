/*
 * Stacks items from the top down and scrolls them by dragging. Each item is held twice, as a child
 * node and in _items, which sets the stacking order, so insertion and removal must update both.
 * Changes to the items, margin, size or scroll offset end in doLayout(), which positions the items
 * afresh. Drawing hides the items out of view for the length of the visit and clips the rest.
 */
#include "engine/ui/ListView.h"

#include "engine/renderer/Renderer.h"

#include <algorithm>

namespace eng::ui {

Ptr<ListView> ListView::create() { return createWithInit<ListView>(); }

bool ListView::init()
{
    if (!Layout::init()) {
        return false;
    }
    setTouchEnabled(true);
    setSwallowTouches(false);
    return true;
}

void ListView::setItemsMargin(float margin)
{
    _itemsMargin = margin;
    doLayout();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, _items.size()); }

void ListView::pushBackCustomItems(const std::vector<Ptr<Widget>>& items)
{
    for (const Ptr<Widget>& item : items) {
        // Null items and those that already have a parent are passed over. An item listed twice
        // goes in once, as it has a parent by the second time.
        if (item && item->getParent() == nullptr) {
            _items.push_back(item);
            Layout::addChild(item.get());
        }
    }
    doLayout();
}

void ListView::insertCustomItem(Widget* item, std::size_t index)
{
    if (item == nullptr || item->getParent() != nullptr) {
        return;
    }
    // An index past the end appends: 9 in a list of 3 becomes 3.
    index = std::min(index, _items.size());
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), Ptr<Widget>(item));
    Layout::addChild(item);
    doLayout();
}

void ListView::removeItem(std::size_t index)
{
    if (index < _items.size()) {
        // Holds the item through the call, in which removeChild() erases its entry from _items.
        Ptr<Widget> item = _items[index];
        removeChild(item.get(), true);
    }
}

void ListView::removeAllItems()
{
    // Ends because each removal shortens _items through removeChild(). Going from the back avoids
    // shifting the remaining entries.
    while (!_items.empty()) {
        removeItem(_items.size() - 1);
    }
}

Widget* ListView::getItem(std::size_t index) const { return index < _items.size() ? _items[index].get() : nullptr; }

long ListView::getIndex(const Widget* item) const
{
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].get() == item) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

void ListView::forgetItem(const Node* child)
{
    auto it = std::find_if(_items.begin(), _items.end(), [child](const Ptr<Widget>& w) { return w.get() == child; });
    if (it != _items.end()) {
        _items.erase(it);
    }
}

void ListView::removeChild(Node* child, bool cleanup)
{
    // Keeps the child alive after the base class and _items let go of it, so the pointer is still
    // valid for forgetItem().
    Ptr<Node> keep(child);
    Layout::removeChild(child, cleanup);
    forgetItem(child);
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    Layout::removeAllChildrenWithCleanup(cleanup);
    _items.clear();
    doLayout();
}

// Margins lie between items, not around them: three items 40 high with a margin of 10 give 120 +
// 20 = 140. The absolute scale keeps a flipped item's height positive.
float ListView::getInnerHeight() const
{
    float height = 0.0f;
    for (const Ptr<Widget>& item : _items) {
        height += item->getContentSize().height * std::abs(item->getScaleY());
    }
    if (_items.size() > 1) {
        height += _itemsMargin * static_cast<float>(_items.size() - 1);
    }
    return height;
}

// With 140 of content in a list 100 high the maximum is 40; content that fits gives 0.
float ListView::getMaxScrollOffset() const { return std::max(0.0f, getInnerHeight() - getContentSize().height); }

void ListView::setScrollOffset(float offset)
{
    _scrollOffset = std::clamp(offset, 0.0f, getMaxScrollOffset());
    doLayout();
}

void ListView::setContentSize(const Size& size)
{
    Layout::setContentSize(size);
    doLayout();
}

void ListView::doLayout()
{
    // Clamped again because removing items or enlarging the list may have lowered the maximum.
    _scrollOffset = std::clamp(_scrollOffset, 0.0f, getMaxScrollOffset());
    // Each item's box goes from the left edge, its top where the previous one ended.
    float top = getContentSize().height + _scrollOffset;
    for (const Ptr<Widget>& item : _items) {
        const float width = item->getContentSize().width * item->getScaleX();
        const float height = item->getContentSize().height * std::abs(item->getScaleY());
        const Vec2 anchor = item->getAnchorPoint();
        // The position is that of the anchor, not of a corner. In a list 100 high at offset 0, a
        // first item 40 high with anchor 0.5 gets y = 100 - 0.5 * 40 = 80; with a margin of 10 the
        // next top is 50. A larger offset raises them together.
        item->setPosition(anchor.x * width, top - (1.0f - anchor.y) * height);
        top -= height + _itemsMargin;
    }
}

void ListView::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty)
{
    // Hide, for this draw only, the items that lie wholly outside the list.
    const Rect view(Vec2(), getContentSize());
    // Remembers just the items hidden here, so that those already invisible are not shown
    // afterwards.
    std::vector<Widget*> hidden;
    for (const Ptr<Widget>& item : _items) {
        const Rect box = item->getBoundingBox();
        // An item that merely touches an edge counts as outside.
        if (item->isVisible() && (box.getMinY() >= view.getMaxY() || box.getMaxY() <= view.getMinY())) {
            item->setVisible(false);
            hidden.push_back(item.get());
        }
    }
    // Rows partly outside are cut at the list's edges rather than hanging over its frame.
    const bool clipping = isVisible();
    if (clipping) {
        renderer.pushClip(parentTransform.concat(getNodeToParentTransform()).applyToRect(view));
    }
    Layout::visit(renderer, parentTransform, parentDirty);
    // Uses the stored flag so that each pushed clip is popped once.
    if (clipping) {
        renderer.popClip();
    }
    for (Widget* item : hidden) {
        item->setVisible(true);
    }
}

// Measured in the list's own space, so that a drag matches the scroll offset when the list is
// scaled.
void ListView::handleTouchBegan(const Vec2& worldPoint) { _dragLastY = convertToNodeSpace(worldPoint).y; }

void ListView::handleTouchMoved(const Vec2& worldPoint)
{
    const float y = convertToNodeSpace(worldPoint).y;
    // Dragging up shows the items further down.
    setScrollOffset(_scrollOffset + (y - _dragLastY));
    // Updated even when the offset was clamped, so a drag past the end moves the items again as
    // soon as it turns back.
    _dragLastY = y;
}

} // namespace eng::ui
