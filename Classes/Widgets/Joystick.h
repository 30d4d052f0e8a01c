#pragma once

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ImageView.h"

#include <functional>

namespace eng {
class Event;
class Touch;
} // namespace eng

// The battle's on-screen stick in the lower right corner. Dragging from its base places
// the tank's scope: the scope's position follows from where the finger is relative to the
// base, it is not a velocity. Lifting the finger leaves everything where it is.
class Joystick : public eng::Layer {
public:
    // Finds the node the stick moves: the current tank's scope, or null when there is none.
    using ScopeFinder = std::function<eng::Node*()>;

    static constexpr eng::Vec2 kBasePoint{650.0f, 5.0f};
    static constexpr std::uint8_t kOpacity = 200;

    static eng::Ptr<Joystick> create();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

    // Where a finger at `location` (the stick's space) puts the scope.
    static eng::Vec2 scopePointFor(const eng::Vec2& location);
    // The handle's tilt for a finger at `location`: 0 upright, positive leaning right.
    static float handleTiltFor(const eng::Vec2& location);

    static void setScopeFinder(ScopeFinder finder);
    // Moves the scope by `delta`, kept inside the same area the stick reaches; for keys
    // and pads, so the tank follows the scope exactly as it follows the stick.
    static void moveScopeBy(const eng::Vec2& delta);

    eng::ui::ImageView* getHandle() const { return _handle.get(); }
    eng::ui::ImageView* getBackground() const { return _background.get(); }
    const eng::Vec2& getBasePoint() const { return _basePoint; }

private:
    eng::Ptr<eng::ui::ImageView> _handle;
    eng::Ptr<eng::ui::ImageView> _background;
    eng::Vec2 _basePoint;
    eng::Ptr<eng::EventListenerTouchOneByOne> _listener;
};
