#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Scales to the given x and y factors, landing on them exactly.
class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float duration, float scale);
    static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startX = 1.0f;
    float _startY = 1.0f;
    float _endX = 1.0f;
    float _endY = 1.0f;
};

// Multiplies the scale the node has when it starts by the given factors.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float factor);
    static Ptr<ScaleBy> create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    Ptr<Action> clone() const override;
    // A zero factor has no inverse; the reverse then keeps the scale as it is.
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float _factorX = 1.0f;
    float _factorY = 1.0f;
};

} // namespace eng
