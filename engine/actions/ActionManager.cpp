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
        bool dirty = false; // has removed actions waiting for the sweep
        bool dead = false;  // left the map; dropped from `order` at the next compaction
    };

    using Map = std::unordered_map<const Node*, Entry*>;

    // Entries live in `order` (stable addresses); the map only finds them.
    Map entries;
    std::vector<std::unique_ptr<Entry>> order;
    // Entries compacted out of `order` and the map's nodes of the targets that left, kept
    // for the next targets: a scene where things start and stop every frame then makes
    // nothing on the heap for it. New entries still go last, so the order stays the same.
    std::vector<std::unique_ptr<Entry>> spare;
    std::vector<Map::node_type> spareKeys;
    // Only the entries with removals are swept, so removing one target's actions costs
    // nothing for the others. Entries stay in `order` while listed here.
    std::vector<Entry*> dirty;
    std::size_t deadInOrder = 0;
    bool inStep = false;

    Entry* make(Node* target, bool paused)
    {
        std::unique_ptr<Entry> made;
        if (spare.empty()) {
            made = std::make_unique<Entry>();
        } else {
            made = std::move(spare.back());
            spare.pop_back();
            made->dead = false;
        }
        Entry* entry = made.get();
        entry->target = target;
        entry->paused = paused;
        if (spareKeys.empty()) {
            entries.emplace(target, entry);
        } else {
            Map::node_type key = std::move(spareKeys.back());
            spareKeys.pop_back();
            key.key() = target;
            key.mapped() = entry;
            entries.insert(std::move(key));
        }
        order.push_back(std::move(made));
        return entry;
    }

    Entry* find(const Node* target) const
    {
        auto it = entries.find(target);
        return it == entries.end() ? nullptr : it->second;
    }

    void sweep()
    {
        // By index: releasing an action may release nodes, never this list, but stay safe.
        for (std::size_t k = 0; k < dirty.size(); ++k) {
            Entry& e = *dirty[k];
            e.dirty = false;
            std::erase_if(e.actions, [](const Running& r) { return r.removed; });
            if (e.actions.empty() && !e.dead) {
                spareKeys.push_back(entries.extract(e.target.get()));
                e.dead = true;
                e.target = nullptr;
                ++deadInOrder;
            }
        }
        dirty.clear();
        // Compacting only once half of `order` is dead keeps each removal amortised constant.
        if (deadInOrder > 0 && deadInOrder * 2 >= order.size()) {
            std::erase_if(order, [this](std::unique_ptr<Entry>& e) {
                if (e->dead) {
                    spare.push_back(std::move(e));
                    return true;
                }
                return false;
            });
            deadInOrder = 0;
        }
    }

    void sweepUnlessStepping()
    {
        if (!inStep) {
            sweep();
        }
    }

    // stop() may run code that adds actions to the same entry; hold the action and go
    // by index, never by a reference that a reallocation would leave dangling.
    void markRemoved(Entry& e, std::size_t i)
    {
        if (e.actions[i].removed) {
            return;
        }
        e.actions[i].removed = true;
        if (!e.dirty) {
            e.dirty = true;
            dirty.push_back(&e);
        }
        const Ptr<Action> action = e.actions[i].action;
        action->stop();
    }

    template <typename Pred>
    void markRemovedIf(Entry& e, Pred&& pred, bool firstOnly)
    {
        for (std::size_t i = 0; i < e.actions.size(); ++i) {
            if (!e.actions[i].removed && pred(*e.actions[i].action)) {
                markRemoved(e, i);
                if (firstOnly) {
                    return;
                }
            }
        }
    }

    static bool hasLiveActions(const Entry& e)
    {
        return std::any_of(e.actions.begin(), e.actions.end(), [](const Running& r) { return !r.removed; });
    }
};

ActionManager::ActionManager() : _impl(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused)
{
    // An action object runs on one target at a time; a second start would corrupt the first.
    if (!action || target == nullptr || action->getTarget() != nullptr) {
        return;
    }
    Impl::Entry* entry = _impl->find(target);
    if (entry == nullptr) {
        entry = _impl->make(target, paused);
    }
    entry->actions.push_back({action, false});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions()
{
    // Entries that stopping adds are not visited; by index since the list may grow.
    const std::size_t count = _impl->order.size();
    for (std::size_t k = 0; k < count; ++k) {
        _impl->markRemovedIf(
            *_impl->order[k], [](const Action&) { return true; }, false);
    }
    _impl->sweepUnlessStepping();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (Impl::Entry* e = _impl->find(target)) {
        _impl->markRemovedIf(
            *e, [](const Action&) { return true; }, false);
        _impl->sweepUnlessStepping();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    for (std::size_t k = 0; k < _impl->order.size(); ++k) {
        Impl::Entry* e = _impl->order[k].get();
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i].action.get() == action) {
                _impl->markRemoved(*e, i);
                _impl->sweepUnlessStepping();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (tag == Action::kInvalidTag) {
        return;
    }
    if (auto e = _impl->find(target)) {
        _impl->markRemovedIf(
            *e, [tag](const Action& a) { return a.getTag() == tag; }, true);
        _impl->sweepUnlessStepping();
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    if (tag == Action::kInvalidTag) {
        return;
    }
    if (auto e = _impl->find(target)) {
        _impl->markRemovedIf(
            *e, [tag](const Action& a) { return a.getTag() == tag; }, false);
        _impl->sweepUnlessStepping();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (tag == Action::kInvalidTag) {
        return nullptr;
    }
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
        if (!e->paused && Impl::hasLiveActions(*e)) {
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

// The entries, their lists and their actions are spread over the heap, and a crowded
// scene outgrows the caches: ask for the next ones while this one steps, each link of the
// chain a little earlier than the one it leads to.
void ActionManager::prefetchAhead(std::size_t k, std::size_t count) const
{
    const auto& order = _impl->order;
    if (k + 4 < count) {
        __builtin_prefetch(order[k + 4].get());
    }
    if (k + 2 < count && !order[k + 2]->actions.empty()) {
        __builtin_prefetch(order[k + 2]->actions.data());
    }
    if (k + 1 < count && !order[k + 1]->actions.empty()) {
        __builtin_prefetch(order[k + 1]->actions.front().action.get());
        __builtin_prefetch(order[k + 1]->target.get());
    }
}

void ActionManager::update(float dt)
{
    // Nothing is dropped while stepping (removals wait for the sweep), so an entry keeps
    // its target and its actions alive: raw pointers are safe. Entries added by a step
    // wait for the next update; both lists may grow, hence the indices.
    _impl->inStep = true;
    const std::size_t entryCount = _impl->order.size();
    for (std::size_t k = 0; k < entryCount; ++k) {
        prefetchAhead(k, entryCount);
        Impl::Entry* e = _impl->order[k].get();
        const std::size_t count = e->actions.size();
        for (std::size_t i = 0; i < count && i < e->actions.size(); ++i) {
            if (e->paused) {
                break;
            }
            if (e->actions[i].removed) {
                continue;
            }
            Action* action = e->actions[i].action.get();
            action->step(dt);
            if (i < e->actions.size() && e->actions[i].action.get() == action && !e->actions[i].removed &&
                action->isDone()) {
                _impl->markRemoved(*e, i);
            }
        }
    }
    _impl->inStep = false;
    _impl->sweep();
}

} // namespace eng
