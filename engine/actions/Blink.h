#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Hides and shows the node `times` times over the duration, each blink hidden in its
// first half and shown in its second. When it stops (finished or not) the node gets
// back the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static Ptr<Blink> create(float duration, int times);
    bool init(float duration, int times);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int _times = 1;
    bool _originalVisible = true;
};

} // namespace eng
