#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace eng {

// Tints the node's own colour from what it has at the start to the given colour.
class TintTo : public ActionInterval {
public:
    static Ptr<TintTo> create(float duration, const Color3B& color);
    static Ptr<TintTo> create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    bool init(float duration, const Color3B& color);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _end;
    Color3B _start;
};

// Adds a signed amount to each channel of the colour the node has at the start
// (the result is kept within 0..255).
class TintBy : public ActionInterval {
public:
    static Ptr<TintBy> create(float duration, short dr, short dg, short db);
    bool init(float duration, short dr, short dg, short db);

    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    short _dr = 0;
    short _dg = 0;
    short _db = 0;
    Color3B _start;
};

} // namespace eng
