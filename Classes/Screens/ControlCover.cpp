#include "Screens/ControlCover.h"

#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>

namespace {

// The node's placing point in its parent's space: its local transform takes the anchor
// there, and moves every other point of its space by at most its larger scale times the
// point's distance from the anchor (rotation keeps lengths; nodes have no skew).
eng::Vec2 placedAnchor(const eng::Node& node)
{
    const eng::Vec2 position = node.getPosition();
    return node.isIgnoreAnchorPointForPosition() ? position + node.getAnchorPointInPoints() : position;
}

float largerScale(const eng::Node& node) { return std::max(std::fabs(node.getScaleX()), std::fabs(node.getScaleY())); }

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// How far the farthest corner of the node's content rectangle lies from its anchor.
float cornerReach(const eng::Node& node)
{
    const eng::Vec2 anchor = node.getAnchorPointInPoints();
    const eng::Size size = node.getContentSize();
    return length(std::max(std::fabs(anchor.x), std::fabs(size.width - anchor.x)),
                  std::max(std::fabs(anchor.y), std::fabs(size.height - anchor.y)));
}

} // namespace

ControlCover::ControlCover(std::vector<eng::Rect> controls)
    : _controls(std::move(controls)), _covered(_controls.size(), 0), _left(_controls.size())
{
}

void ControlCover::add(const eng::Rect& worldBox)
{
    for (std::size_t i = 0; i < _controls.size(); ++i) {
        if (!_covered[i] && worldBox.intersectsRect(_controls[i])) {
            _covered[i] = 1;
            --_left;
        }
    }
}

void ControlCover::add(const eng::Node& body, const eng::Node& picture)
{
    if (allCovered()) {
        return;
    }
    const Parent& parent = parentOf(body);
    // The picture's points lie within `inBody` of its placing point in the body's space,
    // so within `reach` of the body's placing point in world points.
    const eng::Vec2 fromAnchor = placedAnchor(picture) - body.getAnchorPointInPoints();
    const float inBody = length(fromAnchor.x, fromAnchor.y) + largerScale(picture) * cornerReach(picture);
    const float reach = parent.stretch * largerScale(body) * inBody;
    const eng::Vec2 centre = parent.world.apply(placedAnchor(body));
    // Widened well past any rounding of either computation; NaN and infinities never rule
    // a control out, since every comparison with them is false.
    const float r = reach + 1.0f + 1e-3f * (std::fabs(centre.x) + std::fabs(centre.y) + reach);
    for (std::size_t i = 0; i < _controls.size(); ++i) {
        const eng::Rect& control = _controls[i];
        const bool apart = centre.x + r < control.getMinX() || control.getMaxX() < centre.x - r ||
                           centre.y + r < control.getMinY() || control.getMaxY() < centre.y - r;
        if (!apart && !_covered[i]) {
            add(body.getNodeToWorldTransform().applyToRect(picture.getBoundingBox()));
            return;
        }
    }
}

const ControlCover::Parent& ControlCover::parentOf(const eng::Node& node)
{
    const eng::Node* parent = node.getParent();
    for (const Parent& known : _parents) {
        if (known.node == parent) {
            return known;
        }
    }
    const eng::AffineTransform world = parent->getNodeToWorldTransform();
    // The square root of the sum of squares bounds the largest stretch of the linear part.
    return _parents.emplace_back(Parent{parent, world, std::sqrt(world.a * world.a + world.b * world.b + world.c * world.c + world.d * world.d)});
}
