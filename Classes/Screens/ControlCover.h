#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"

#include <cstddef>
#include <vector>

namespace eng {
class Node;
}

// Which of the HUD's controls have a battle object under them this frame. A body's
// picture is placed in world points only when a cheap bound (a square about its position,
// from its parent's world transform, taken once a frame per parent) says it may touch a
// control: the exact box is then the one the whole walk up the tree gives, so the answer
// is the same as testing every exact box.
class ControlCover {
public:
    // The controls' boxes in world points.
    explicit ControlCover(std::vector<eng::Rect> controls);

    void add(const eng::Rect& worldBox);
    // `picture`'s content rectangle in `body`'s space (the body's picture, which need not be
    // its child), as `body`'s walk up to the world places it; `body` must have a parent.
    void add(const eng::Node& body, const eng::Node& picture);

    bool covered(std::size_t control) const { return _covered[control] != 0; }
    bool allCovered() const { return _left == 0; }

private:
    struct Parent {
        const eng::Node* node;
        eng::AffineTransform world;
        float stretch; // at least how far the world transform moves two points apart, per point
    };

    const Parent& parentOf(const eng::Node& node);

    std::vector<eng::Rect> _controls;
    std::vector<char> _covered;
    std::size_t _left;
    std::vector<Parent> _parents;
};
