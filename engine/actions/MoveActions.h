#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace eng {

// Moves by a vector. Each step adds only its own share on top of wherever the node is
// now, so moves that run at the same time add up instead of fighting.
class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

// Moves to a position, landing on it exactly.
class MoveTo : public ActionInterval {
public:
    static Ptr<MoveTo> create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _end;
    Vec2 _start;
};

} // namespace eng
