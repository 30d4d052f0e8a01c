#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Removes the target from its parent, by default with cleanup (which stops the target's
// actions, this one included). Safe inside a sequence: the sequence sees it was stopped.
class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create(bool cleanup = true);
    bool init(bool cleanup);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    bool _cleanup = true;
};

} // namespace eng
