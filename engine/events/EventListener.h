#pragma once

#include "engine/base/Node.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace eng {

// Base of the input listeners. A listener is owned by the dispatcher once added and is
// attached either to a node (scene-graph priority) or to a fixed priority. It holds its
// node, so the node outlives every callback of the listener; cleaning the node up
// (removing it from its parent with cleanup) removes the listener.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne,
                      Keyboard };

    Type getType() const { return _type; }

    // A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Set by the dispatcher when its node is paused (pauseEventListenersForTarget).
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }

    // The node of a scene-graph listener; null for a fixed-priority one.
    Node* getSceneGraphNode() const { return _node.get(); }
    int getFixedPriority() const { return _fixedPriority; }

    // A fresh, unregistered copy with the same callbacks and settings.
    virtual Ptr<EventListener> clone() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}
    EventListener(const EventListener& other);

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Ptr<Node> _node;
    int _fixedPriority = 0;
    // Changes at each registration, so a dispatch in progress can tell a re-added
    // listener from the one it started with.
    std::uint64_t _serial = 0;
};

} // namespace eng
