#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace eng {

// Shakes a node (usually a layer) about the position it has at the start: every step
// puts it at start + (random in [-strengthX, strengthX], random in [-strengthY,
// strengthY]) from eng::Random. At the end, or when stopped early, it is put back
// exactly at the start position.
class Shake : public ActionInterval {
public:
    static Ptr<Shake> create(float duration, float strength);
    static Ptr<Shake> create(float duration, float strengthX, float strengthY);
    bool init(float duration, float strengthX, float strengthY);

    // How much of the shake is seen, 0 to 1 (the default): the node still moves the whole
    // way, and a draw offset takes the rest back from the picture, so what touches and
    // positions see (and the random draws) stay the same whatever is seen.
    void setSeenShare(float share) { _seenShare = share; }

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    float _strengthX = 0.0f;
    float _strengthY = 0.0f;
    Vec2 _start;
    float _seenShare = 1.0f;
};

} // namespace eng
