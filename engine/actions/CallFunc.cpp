/*
 * Runs a stored function from the update that an instant action makes in its step; an empty
 * function is skipped, and clones carry a copy of it.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Node.h"

namespace eng {

Ptr<CallFunc> CallFunc::create(Function func) { return createWithInit<CallFunc>(std::move(func)); }

bool CallFunc::init(Function func)
{
    _func = std::move(func);
    return true;
}

Ptr<Action> CallFunc::clone() const { return create(_func); }

void CallFunc::update(float)
{
    if (_func) {
        // A copy: the call may stop and release this very action.
        const Function func = _func;
        func();
    }
}

Ptr<CallFuncN> CallFuncN::create(Function func) { return createWithInit<CallFuncN>(std::move(func)); }

bool CallFuncN::init(Function func)
{
    _func = std::move(func);
    return true;
}

Ptr<Action> CallFuncN::clone() const { return create(_func); }

void CallFuncN::update(float)
{
    if (_func) {
        const Function func = _func;
        // Holds the node for the length of the call, since the function may stop this action,
        // which clears _target, or drop other references to the node.
        const Ptr<Node> target = _target;
        func(target.get());
    }
}

} // namespace eng
