#pragma once

#include "engine/base/Vec2.h"

namespace eng {

class Node;

// Whether a point in design (world) space falls inside the node's content rectangle,
// measured in the node's own space, so rotation and scale are honoured.
bool isPointInNode(const Node& node, const Vec2& worldPoint);

} // namespace eng
