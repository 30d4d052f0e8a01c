#pragma once

#include "engine/actions/Action.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace eng {

using FiniteTimeActionList = std::vector<Ptr<FiniteTimeAction>>;

// Lets lists take what clone() and reverse() return (a plain Ptr<Action>); an action
// without a fixed length becomes null there and is skipped. Actions known at compile
// time never to end (RepeatForever) are refused outright.
template <typename A>
Ptr<FiniteTimeAction> toFiniteTimeAction(const Ptr<A>& action)
{
    if constexpr (std::is_convertible_v<A*, FiniteTimeAction*>) {
        return Ptr<FiniteTimeAction>(action.get());
    } else {
        static_assert(std::is_base_of_v<A, FiniteTimeAction>, "only actions with a fixed length can be listed");
        return dynamicPtrCast<FiniteTimeAction>(action);
    }
}

// Runs actions one after another. Time is shared out by the actions' durations, so a
// step that crosses the end of one action finishes it and gives the rest of the step
// to the next; two 0.5 s moves end exactly when one 1 s move would. Instant actions
// run in the step that reaches their place in the list, in list order.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped; a list with nothing left gives null.
    static Ptr<Sequence> create(const FiniteTimeActionList& actions);
    template <typename... Actions>
    static Ptr<Sequence> create(const Ptr<Actions>&... actions)
    {
        return create(FiniteTimeActionList{toFiniteTimeAction(actions)...});
    }
    bool init(const FiniteTimeActionList& actions);

    std::size_t getActionCount() const { return _steps.size(); }

    Ptr<Action> clone() const override;
    // The reversed actions in the opposite order.
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // Finishes the current action and starts the next; false when this sequence was stopped meanwhile.
    bool finishCurrent();
    void updateLast(double now, float t);
    double beginOf(std::size_t index) const { return index == 0 ? 0.0 : _steps[index - 1].end; }

    // Each action with the time it ends at, side by side: one block to read a step.
    struct Step {
        Ptr<FiniteTimeAction> action;
        double end;
    };
    std::vector<Step> _steps;
    std::size_t _current = 0;
    bool _currentStarted = false;
    bool _lastFired = false;
};

} // namespace eng
