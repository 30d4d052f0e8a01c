#pragma once

#include "engine/actions/Sequence.h"

#include <vector>

namespace eng {

// Runs actions side by side; lasts as long as the longest. A shorter action is finished
// and stopped when its own time is up.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped; a list with nothing left gives null.
    static Ptr<Spawn> create(const FiniteTimeActionList& actions);
    template <typename... Actions>
    static Ptr<Spawn> create(const Ptr<Actions>&... actions)
    {
        return create(FiniteTimeActionList{toFiniteTimeAction(actions)...});
    }
    bool init(const FiniteTimeActionList& actions);

    Ptr<Action> clone() const override;
    // Each action reversed, the shorter ones delayed so that they all end together.
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeActionList _actions;
    std::vector<bool> _finished;
};

} // namespace eng
