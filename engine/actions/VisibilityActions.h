/*
 * Declares actions that change a node's visibility in a single update and hold no data of their
 * own.
 */
#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Instant visibility changes. Show and Hide are each other's reverse.
class Show : public ActionInstant {
public:
    static Ptr<Show> create();
    // There is nothing to set up, so this step cannot fail.
    bool init() { return true; }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create();
    bool init() { return true; }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void update(float t) override;
};

// Declares no reverse() of its own, unlike the two classes above.
class ToggleVisibility : public ActionInstant {
public:
    static Ptr<ToggleVisibility> create();
    bool init() { return true; }
    Ptr<Action> clone() const override;
    void update(float t) override;
};

} // namespace eng
