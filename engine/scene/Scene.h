#pragma once

#include "engine/base/Node.h"

namespace eng {

// Root of a screen: covers the whole 800 x 480 design area.
class Scene : public Node {
public:
    static Ptr<Scene> create();
    bool init() override;
};

} // namespace eng
