#pragma once

#include "engine/actions/Action.h"

#include <cstdint>

namespace eng {

// Fades the node's own opacity from what it has at the start to the given value.
class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t _end = 255;
    std::uint8_t _start = 255;
};

// Fades to fully opaque; its reverse is FadeOut.
class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

// Fades to fully transparent; its reverse is FadeIn.
class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

} // namespace eng
