#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace eng {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    using Function = std::function<void()>;

    static Ptr<CallFunc> create(Function func);
    bool init(Function func);

    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    Function _func;
};

// Calls a function once with the action's target.
class CallFuncN : public ActionInstant {
public:
    using Function = std::function<void(Node*)>;

    static Ptr<CallFuncN> create(Function func);
    bool init(Function func);

    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    Function _func;
};

} // namespace eng
