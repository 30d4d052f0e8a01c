#pragma once

#include "engine/base/Node.h"

// Corner brackets round the focused button that breathe in and out, unlike any ring or
// border the screens draw; placed again every frame as the button grows or moves.
class FocusFrame : public eng::Node {
public:
    static eng::Ptr<FocusFrame> create();
    bool init() override;
    // Hidden for no button.
    void place(const eng::Node* target, float dt);

private:
    float _clock = 0.0f;
};
