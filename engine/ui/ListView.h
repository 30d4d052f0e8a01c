#pragma once

#include "engine/ui/Layout.h"

#include <vector>

namespace eng::ui {

// A vertical list: items are stacked from the top down with a margin between them and can be
// dragged up and down when they are taller than the list. Items wholly outside the list are
// not drawn.
class ListView : public Layout {
public:
    enum class Direction { Vertical };

    static Ptr<ListView> create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    bool clipsChildren() const override { return true; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }

    void pushBackCustomItem(Widget* item);
    // Many at once, laid out once: a long list loads in linear time.
    void pushBackCustomItems(const std::vector<Ptr<Widget>>& items);
    void insertCustomItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeAllItems();
    const std::vector<Ptr<Widget>>& getItems() const { return _items; }
    Widget* getItem(std::size_t index) const;
    // The item's index, or -1.
    long getIndex(const Widget* item) const;

    // Total height of the items and their margins.
    float getInnerHeight() const;
    // How far the items are scrolled up from the top, 0..max.
    float getScrollOffset() const { return _scrollOffset; }
    void setScrollOffset(float offset);
    float getMaxScrollOffset() const;
    void jumpToTop() { setScrollOffset(0.0f); }
    void jumpToBottom() { setScrollOffset(getMaxScrollOffset()); }

    // Places the items; done after every change.
    void doLayout();

    void setContentSize(const Size& size) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

protected:
    void handleTouchBegan(const Vec2& worldPoint) override;
    void handleTouchMoved(const Vec2& worldPoint) override;

private:
    void forgetItem(const Node* child);

    Direction _direction = Direction::Vertical;
    float _itemsMargin = 0.0f;
    float _scrollOffset = 0.0f;
    float _dragLastY = 0.0f;
    std::vector<Ptr<Widget>> _items;
};

} // namespace eng::ui
