#pragma once

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace eng {
class Event;
class Touch;
} // namespace eng

// A carousel of menu items on a horizontal ring seen from the front. Dragging turns the
// ring; on release it snaps to the nearest item, which is then selected and activated.
class RotateMenu : public eng::Layer {
public:
    static constexpr float kAnimationDuration = 0.2f;

    static eng::Ptr<RotateMenu> create();
    bool init() override;

    void addMenuItem(eng::MenuItem* item);
    void reset();
    void setAngle(float angle) { _angle = angle; }
    float getAngle() const { return _angle; }
    void setUnitAngle(float unitAngle) { _unitAngle = unitAngle; }
    float getUnitAngle() const { return _unitAngle; }

    void updatePosition();
    void updatePositionWithAnimation();
    void scrollToItem(int index);
    float disToAngle(float distance) const;
    eng::MenuItem* getCurrentItem() const;
    void rectify(bool forward);
    void actionEndCallBack(float dt);

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

    const std::vector<eng::Ptr<eng::MenuItem>>& getItems() const { return _items; }
    // The item found in front at the last settle; null before the first.
    eng::MenuItem* getSelectedItem() const { return _currentItem.get(); }
    float getAnimationDuration() const { return _animationDuration; }
    float getRadius() const;

private:
    struct Placement {
        eng::Vec2 position;
        int zOrder = 0;
        std::uint8_t opacity = 255;
        float scale = 1.0f;
    };
    Placement placementOf(std::size_t index) const;

    float _angle = 0.0f;
    float _unitAngle = 0.0f;
    float _animationDuration = kAnimationDuration;
    std::vector<eng::Ptr<eng::MenuItem>> _items;
    eng::Ptr<eng::MenuItem> _currentItem;
    eng::Ptr<eng::EventListenerTouchOneByOne> _listener;
};
