#pragma once

#include "engine/base/Vec2.h"

#include <string>

namespace eng {
class EventDispatcher;
class Node;
} // namespace eng

namespace testing_support {

// Plays the part of the player: touches at design points and the Back key, sent through
// the director's event dispatcher, and look-ups of nodes of the running scene by name.
class InputDriver {
public:
    void touchBegan(const eng::Vec2& point, int id = 0);
    void touchMoved(const eng::Vec2& point, int id = 0);
    void touchEnded(const eng::Vec2& point, int id = 0);
    void touchCancelled(const eng::Vec2& point, int id = 0);
    // Began then ended at the same point.
    void tap(const eng::Vec2& point, int id = 0);
    // Began at `from`, `steps` moves evenly spaced up to `to`, ended at `to`.
    void drag(const eng::Vec2& from, const eng::Vec2& to, int steps = 4, int id = 0);
    // Taps the centre of the node found by `path` (see findByPath); false when it is missing.
    bool tapNode(const std::string& path);
    void pressBack();

    // "root/panel/button": each segment names a direct child, starting from the running
    // scene. Null when any segment is missing or there is no running scene.
    static eng::Node* findByPath(const std::string& path);
    // The first node with that name anywhere under the running scene, depth first.
    static eng::Node* findByName(const std::string& name);
    // Centre of the node's content rectangle, in design points.
    static eng::Vec2 centreOf(const eng::Node& node);

private:
    static eng::EventDispatcher& dispatcher();
};

} // namespace testing_support
