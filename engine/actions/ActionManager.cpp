#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Node.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

struct ActionManager::Impl {
    struct Running {
        Ptr<Action> action;
        bool removed = false;
    };
    struct Entry {
        Ptr<Node> target;
        std::vector<Running> actions;
        bool paused = false;
    };

    std::unordered_map<const Node*, std::shared_ptr<Entry>> entries;
    std::vector<std::shared_ptr<Entry>> order;
    bool inStep = false;

    std::shared_ptr<Entry> find(const Node* target) const
    {
        auto it = entries.find(target);
        return it == entries.end() ? nullptr : it->second;
    }

    void sweep()
    {
        for (auto& e : order) {
            std::erase_if(e->actions, [](const Running& r) { return r.removed; });
        }
        std::erase_if(order, [this](const std::shared_ptr<Entry>& e) {
            if (e->actions.empty()) {
                entries.erase(e->target.get());
                return true;
            }
            return false;
        });
    }

    void sweepUnlessStepping()
    {
        if (!inStep) {
            sweep();
        }
    }

    void markRemoved(Running& r)
    {
        if (!r.removed) {
            r.removed = true;
            r.action->stop();
        }
    }
};

ActionManager::ActionManager() : _impl(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused)
{
    if (!action || target == nullptr) {
        return;
    }
    auto entry = _impl->find(target);
    if (!entry) {
        entry = std::make_shared<Impl::Entry>();
        entry->target = target;
        entry->paused = paused;
        _impl->entries.emplace(target, entry);
        _impl->order.push_back(entry);
    }
    entry->actions.push_back({action, false});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions()
{
    for (auto& e : _impl->order) {
        for (auto& r : e->actions) {
            _impl->markRemoved(r);
        }
    }
    _impl->sweepUnlessStepping();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (auto e = _impl->find(target)) {
        for (auto& r : e->actions) {
            _impl->markRemoved(r);
        }
        _impl->sweepUnlessStepping();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    for (auto& e : _impl->order) {
        for (auto& r : e->actions) {
            if (r.action.get() == action) {
                _impl->markRemoved(r);
                _impl->sweepUnlessStepping();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (auto e = _impl->find(target)) {
        for (auto& r : e->actions) {
            if (!r.removed && r.action->getTag() == tag) {
                _impl->markRemoved(r);
                break;
            }
        }
        _impl->sweepUnlessStepping();
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    if (auto e = _impl->find(target)) {
        for (auto& r : e->actions) {
            if (r.action->getTag() == tag) {
                _impl->markRemoved(r);
            }
        }
        _impl->sweepUnlessStepping();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (auto e = _impl->find(target)) {
        for (auto& r : e->actions) {
            if (!r.removed && r.action->getTag() == tag) {
                return r.action.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    auto e = _impl->find(target);
    if (!e) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const auto& r) { return !r.removed; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t n = 0;
    for (const auto& e : _impl->order) {
        n += getNumberOfRunningActionsInTarget(e->target.get());
    }
    return n;
}

void ActionManager::pauseTarget(Node* target)
{
    if (auto e = _impl->find(target)) {
        e->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target)
{
    if (auto e = _impl->find(target)) {
        e->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    auto e = _impl->find(target);
    return e && e->paused;
}

std::vector<Ptr<Node>> ActionManager::pauseAllRunningActions()
{
    std::vector<Ptr<Node>> paused;
    for (auto& e : _impl->order) {
        if (!e->paused && !e->actions.empty()) {
            e->paused = true;
            paused.push_back(e->target);
        }
    }
    return paused;
}

void ActionManager::resumeTargets(const std::vector<Ptr<Node>>& targets)
{
    for (const Ptr<Node>& t : targets) {
        resumeTarget(t.get());
    }
}

void ActionManager::update(float dt)
{
    _impl->inStep = true;
    const auto order = _impl->order;
    for (const auto& e : order) {
        const Ptr<Node> hold = e->target;
        // Index loop: an action may start new actions on its own target.
        const std::size_t count = e->actions.size();
        for (std::size_t i = 0; i < count && i < e->actions.size(); ++i) {
            if (e->paused) {
                break;
            }
            if (e->actions[i].removed) {
                continue;
            }
            const Ptr<Action> action = e->actions[i].action;
            action->step(dt);
            if (i < e->actions.size() && e->actions[i].action == action && !e->actions[i].removed &&
                action->isDone()) {
                _impl->markRemoved(e->actions[i]);
            }
        }
    }
    _impl->inStep = false;
    _impl->sweep();
}

} // namespace eng
