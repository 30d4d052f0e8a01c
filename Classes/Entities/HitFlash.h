#pragma once

#include "engine/actions/Sequence.h"
#include "engine/base/Color.h"

namespace eng {
class Node;
}

// The tint a node shows when hit: white at once, to the hit tint over a tenth of a second,
// then white again. A hit while the flash runs starts it over, so a node has one flash
// running however often it is hit, and the flash's actions are made once, not per hit.
class HitFlash {
public:
    static constexpr int kActionTag = 0x5eed;
    static constexpr float kSeconds = 0.1f;
    static constexpr eng::Color3B kTint{200, 90, 90};
    static constexpr eng::Color3B kWhite{255, 255, 255};

    void play(eng::Node* node);

private:
    eng::Ptr<eng::Sequence> _action;
};
