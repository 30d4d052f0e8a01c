#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/events/KeyCode.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class EventListener;
class Node;
class Touch;

// Delivers touches and keys to listeners. Touch listeners registered with a node's
// scene-graph priority are tried front-most node first; the claimer of a touch gets
// its moved, ended and cancelled events.
//
// Order of a dispatch: fixed-priority listeners with a negative priority (lowest
// first), then scene-graph listeners front-most node first (the reverse of drawing
// order in the running scene; listeners of one node in the order they were added),
// then fixed-priority listeners with priority zero or more (lowest first).
// A scene-graph listener is skipped while its node is not running, is hidden (or has
// a hidden ancestor), is not in the running scene, or is paused; a disabled listener
// is always skipped. Callbacks may add and remove listeners and nodes freely: a removed
// listener gets nothing more, an added one waits for the next event.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Adding a null listener, a listener to a null node, or one already added is ignored.
    void addEventListenerWithSceneGraphPriority(Ptr<EventListener> listener, Node* node);
    // Fixed-priority listeners run after (positive) or before (negative) the scene-graph ones.
    void addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);

    // Input from the backend, in design points.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    // The Back key, delivered as a release.
    void dispatchBackKey();
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    std::size_t getListenerCount() const;
    // Touches between began and ended or cancelled.
    std::size_t getActiveTouchCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
