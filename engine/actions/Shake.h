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

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    float _strengthX = 0.0f;
    float _strengthY = 0.0f;
    Vec2 _start;
};

} // namespace eng
