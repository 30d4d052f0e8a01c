/*
 * Tests a world point in the node's own space, where the content rectangle starts at (0, 0).
 */
#include "engine/events/HitTest.h"

#include "engine/base/Node.h"

namespace eng {

bool isPointInNode(const Node& node, const Vec2& worldPoint)
{
    const Rect content(Vec2(), node.getContentSize());
    return content.containsPoint(node.convertToNodeSpace(worldPoint));
}

} // namespace eng
