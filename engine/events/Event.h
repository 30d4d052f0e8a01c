#pragma once

namespace eng {

class Node;

// What a listener callback is told besides the touch or key: the kind of input, the node
// whose listener is running, and a way to stop the remaining listeners from seeing it.
class Event {
public:
    enum class Type { Touch,
                      Keyboard };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    // The node of the listener being called; null for a fixed-priority listener.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

    // No listener after the current one gets this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    Type _type;
    Node* _currentTarget = nullptr;
    bool _stopped = false;
};

} // namespace eng
