#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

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
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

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
    void dispatchBackKey();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
