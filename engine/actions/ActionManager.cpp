#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Node.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

struct ActionManager::Impl {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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

    using Map = std::unordered_map<const Node*, std::size_t>;

    // The entries side by side, in the order their targets first got actions, so a step
    // walks them without chasing pointers. Adding an entry may move them all, and any
    // action's code may add one: hold indices, never references, across a call into an
    // action, a node or a destructor. The map finds a target's index.
    std::vector<Entry> order;
    Map entries;
    // The map's nodes of the targets that left and the emptied lists of the entries
    // compacted away, kept for the next targets: a scene where things start and stop every
    // frame then makes nothing on the heap for it. A few hundred targets come and go in a
    // busy second; more than this many spares is only a crowd gone, kept for nothing.
    static constexpr std::size_t kMostSpares = 1024;
    static constexpr std::size_t kSpareListRoom = 4;
    std::vector<Map::node_type> spareKeys;
    std::vector<std::vector<Running>> spareLists;
    // Only the entries with removals are swept, so removing one target's actions costs
    // nothing for the others. Entries stay in `order` while listed here.
    std::vector<std::size_t> dirty;
    // What a sweep lets go of, released once every list is whole again: a destructor may
    // call back into the manager.
    std::vector<Ptr<Ref>> released;
    std::size_t deadInOrder = 0;
    bool inStep = false;

    std::size_t make(Node* target, bool paused)
    {
        const std::size_t index = order.size();
        Entry& entry = order.emplace_back();
        entry.target = target;
        entry.paused = paused;
        if (!spareLists.empty()) {
            entry.actions = std::move(spareLists.back());
            spareLists.pop_back();
        }
        if (spareKeys.empty()) {
            entries.emplace(target, index);
        } else {
            Map::node_type key = std::move(spareKeys.back());
            spareKeys.pop_back();
            key.key() = target;
            key.mapped() = index;
            entries.insert(std::move(key));
        }
        return index;
    }

    std::size_t indexOf(const Node* target) const
    {
        auto it = entries.find(target);
        return it == entries.end() ? kNone : it->second;
    }

    Entry* find(const Node* target)
    {
        const std::size_t k = indexOf(target);
        return k == kNone ? nullptr : &order[k];
    }
    const Entry* find(const Node* target) const
    {
        const std::size_t k = indexOf(target);
        return k == kNone ? nullptr : &order[k];
    }

    void sweep()
    {
        // Nothing here calls out until the release at the end, so references hold.
        for (const std::size_t k : dirty) {
            Entry& e = order[k];
            e.dirty = false;
            for (Running& r : e.actions) {
                if (r.removed) {
                    released.emplace_back(r.action);
                }
            }
            std::erase_if(e.actions, [](const Running& r) { return r.removed; });
            if (e.actions.empty() && !e.dead) {
                if (spareKeys.size() < kMostSpares) {
                    spareKeys.push_back(entries.extract(e.target.get()));
                } else {
                    entries.erase(e.target.get());
                }
                e.dead = true;
                released.emplace_back(e.target);
                e.target = nullptr;
                ++deadInOrder;
            }
        }
        dirty.clear();
        // Compacting only once half of `order` is dead keeps each removal amortised constant.
        if (deadInOrder > 0 && deadInOrder * 2 >= order.size()) {
            compact();
        }
        releaseSwept();
    }

    void compact()
    {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (order[k].dead) {
                // A list that once held many would keep its room in every target it serves.
                if (spareLists.size() < kMostSpares && order[k].actions.capacity() <= kSpareListRoom) {
                    spareLists.push_back(std::move(order[k].actions));
                }
                continue;
            }
            if (kept != k) {
                order[kept] = std::move(order[k]);
                if (auto it = entries.find(order[kept].target.get()); it != entries.end()) {
                    it->second = kept;
                }
            }
            ++kept;
        }
        order.resize(kept);
        deadInOrder = 0;
    }

    void releaseSwept()
    {
        std::vector<Ptr<Ref>> going;
        going.swap(released);
        // First to last, as the lists held them.
        for (Ptr<Ref>& ref : going) {
            ref = nullptr;
        }
        going.clear();
        if (released.empty()) {
            released.swap(going);
        }
    }

    void sweepUnlessStepping()
    {
        if (!inStep) {
            sweep();
        }
    }

    // stop() may run code that adds actions or entries; hold the action and go by index.
    void markRemoved(std::size_t k, std::size_t i)
    {
        Entry& e = order[k];
        if (e.actions[i].removed) {
            return;
        }
        e.actions[i].removed = true;
        if (!e.dirty) {
            e.dirty = true;
            dirty.push_back(k);
        }
        const Ptr<Action> action = e.actions[i].action;
        action->stop();
    }

    template <typename Pred>
    void markRemovedIf(std::size_t k, Pred&& pred, bool firstOnly)
    {
        for (std::size_t i = 0; i < order[k].actions.size(); ++i) {
            const Running& r = order[k].actions[i];
            if (!r.removed && pred(*r.action)) {
                markRemoved(k, i);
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
    std::size_t k = _impl->indexOf(target);
    if (k == Impl::kNone) {
        k = _impl->make(target, paused);
    }
    _impl->order[k].actions.push_back({action, false});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions()
{
    // Entries that stopping adds are not visited; by index since the list may grow.
    const std::size_t count = _impl->order.size();
    for (std::size_t k = 0; k < count; ++k) {
        _impl->markRemovedIf(
            k, [](const Action&) { return true; }, false);
    }
    _impl->sweepUnlessStepping();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (const std::size_t k = _impl->indexOf(target); k != Impl::kNone) {
        _impl->markRemovedIf(
            k, [](const Action&) { return true; }, false);
        _impl->sweepUnlessStepping();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    for (std::size_t k = 0; k < _impl->order.size(); ++k) {
        const Impl::Entry& e = _impl->order[k];
        for (std::size_t i = 0; i < e.actions.size(); ++i) {
            if (e.actions[i].action.get() == action) {
                _impl->markRemoved(k, i);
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
    if (const std::size_t k = _impl->indexOf(target); k != Impl::kNone) {
        _impl->markRemovedIf(
            k, [tag](const Action& a) { return a.getTag() == tag; }, true);
        _impl->sweepUnlessStepping();
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    if (tag == Action::kInvalidTag) {
        return;
    }
    if (const std::size_t k = _impl->indexOf(target); k != Impl::kNone) {
        _impl->markRemovedIf(
            k, [tag](const Action& a) { return a.getTag() == tag; }, false);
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
        n += getNumberOfRunningActionsInTarget(e.target.get());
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
        if (!e.paused && Impl::hasLiveActions(e)) {
            e.paused = true;
            paused.push_back(e.target);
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
    // Nothing is dropped while stepping (removals wait for the sweep), so an entry keeps
    // its target and its actions alive: raw action pointers are safe. Entries added by a
    // step wait for the next update. A step may add entries, which moves them, or actions,
    // which moves a list: the entry and its list are looked up again after each step.
    _impl->inStep = true;
    std::vector<Impl::Entry>& order = _impl->order;
    const std::size_t entryCount = order.size();
    for (std::size_t k = 0; k < entryCount; ++k) {
        // The entries lie side by side, but their actions are spread over the heap, and a
        // crowded scene outgrows the caches: ask for the actions a little ahead.
        if (k + 2 < entryCount && !order[k + 2].actions.empty()) {
            __builtin_prefetch(order[k + 2].actions.front().action.get());
        }
        const std::size_t count = order[k].actions.size();
        for (std::size_t i = 0; i < count && i < order[k].actions.size(); ++i) {
            const Impl::Entry& e = order[k];
            if (e.paused) {
                break;
            }
            if (e.actions[i].removed) {
                continue;
            }
            Action* action = e.actions[i].action.get();
            action->step(dt);
            const std::vector<Impl::Running>& now = order[k].actions;
            if (i < now.size() && now[i].action.get() == action && !now[i].removed && action->isDone()) {
                _impl->markRemoved(k, i);
            }
        }
    }
    _impl->inStep = false;
    _impl->sweep();
}

} // namespace eng
