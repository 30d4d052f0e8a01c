#pragma once

#include "engine/base/Node.h"

namespace eng {

// A full-screen container placed by its bottom-left corner.
class Layer : public Node {
public:
    static Ptr<Layer> create();
    bool init() override;
};

} // namespace eng
