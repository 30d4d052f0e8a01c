/*
 * Runs per-frame updates and keyed interval timers for reference-counted targets, and lets
 * callbacks schedule, cancel or pause work while a step is under way. Each target has one entry,
 * found by address, holding its timers, its single update and its paused flags; two separate lists
 * keep the calling order. A step runs the updates by priority, then the timers. Cancelling only
 * sets a flag and lists the entry as dirty; the sweep removes the work, at once outside a step and
 * at the end of the step otherwise.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {

struct Timer {
    std::string key;
    Scheduler::Callback callback;
    float interval = 0.0f;
    // Calls after the first: 0 gives one call, 2 gives three.
    unsigned repeat = 0;
    float delay = 0.0f;
    float elapsed = 0.0f;
    unsigned timesExecuted = 0;
    bool waitingForDelay = false;
    bool cancelled = false;
    // The step in which the timer was made, or 0 when made between steps. Steps count from 1, so 0
    // matches none.
    std::uint64_t bornInStep = 0;

    // Fires at most once per step; leftover time carries over to the next interval.
    bool due(float dt)
    {
        // Adds to the sum even when the answer is no, so call it once per step. With an interval
        // of 1.0 and steps of 0.4 the sums are 0.4, 0.8 and 1.2; the third fires, consume()
        // returns 1.2 and 0.2 is left over.
        elapsed += dt;
        const float wait = waitingForDelay ? delay : interval;
        return elapsed >= wait;
    }
    float consume()
    {
        const float wait = waitingForDelay ? delay : interval;
        const float spent = elapsed;
        // A zero wait is met on every step. Carrying the sum over would make the time reported to
        // the callback grow from call to call.
        elapsed = wait > 0.0f ? elapsed - wait : 0.0f;
        waitingForDelay = false;
        ++timesExecuted;
        // With a repeat of 2 the third call makes 3 > 2. The flag is set before that last callback
        // runs, so isScheduled() is already false inside it.
        if (repeat != Scheduler::kRepeatForever && timesExecuted > repeat) {
            cancelled = true;
        }
        return spent;
    }
};

struct Update {
    Scheduler::Callback callback;
    int priority = 0;
    std::uint64_t order = 0;
    bool cancelled = false;
    std::uint64_t bornInStep = 0;
};

} // namespace

struct Scheduler::Impl {
    struct Entry {
        // Strong: a target stays alive as long as it has work here, until the sweep lets go of it.
        Ptr<Ref> target;
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<Update> update;
        bool timersPaused = false;
        bool updatePaused = false;
        bool dirty = false;            // has cancelled work waiting for the sweep
        std::uint64_t timerTicket = 0; // its place in timerOrder; 0 when it has none
        bool empty() const { return timers.empty() && !update; }
    };

    std::unordered_map<const Ref*, std::shared_ptr<Entry>> entries;
    // Places whose ticket no longer matches their entry's are stale, dropped once a step.
    std::vector<std::pair<std::shared_ptr<Entry>, std::uint64_t>> timerOrder;
    std::vector<std::pair<std::shared_ptr<Entry>, std::shared_ptr<Update>>> updates;
    // Only entries with cancellations are swept, so cancelling costs nothing for the others.
    std::vector<std::shared_ptr<Entry>> dirty;
    bool updatesDirty = false;
    bool inStep = false;
    std::uint64_t step = 1;
    std::uint64_t nextOrder = 0;
    std::uint64_t nextTicket = 0;

    std::shared_ptr<Entry> find(const Ref* target) const
    {
        auto it = entries.find(target);
        return it == entries.end() ? nullptr : it->second;
    }

    // The paused argument counts only for a new entry; an existing one keeps its flags, whatever
    // the caller passes.
    std::shared_ptr<Entry> obtain(Ref* target, bool paused)
    {
        if (auto e = find(target)) {
            return e;
        }
        auto e = std::make_shared<Entry>();
        e->target = target;
        e->timersPaused = paused;
        e->updatePaused = paused;
        entries.emplace(target, e);
        return e;
    }

    void touch(const std::shared_ptr<Entry>& e)
    {
        if (!e->dirty) {
            e->dirty = true;
            dirty.push_back(e);
        }
    }

    // Drops cancelled timers and updates of the touched entries, and entries left with
    // nothing (their target let go at once).
    void sweep()
    {
        for (std::size_t k = 0; k < dirty.size(); ++k) {
            // A copy, because destroying a callback or target may lead back into the scheduler and
            // change this list.
            const std::shared_ptr<Entry> e = dirty[k];
            e->dirty = false;
            std::erase_if(e->timers, [](const auto& t) { return t->cancelled; });
            if (e->timers.empty()) {
                // Makes the entry's place in timerOrder stale, so timers added later join at the
                // back.
                e->timerTicket = 0;
            }
            if (e->update && e->update->cancelled) {
                // The updates list holds this object until the next compaction; clearing the
                // callback releases what it captured now.
                e->update->callback = nullptr;
                e->update.reset();
            }
            if (e->empty()) {
                // Erased before the target is released, so a destructor that calls the scheduler
                // no longer finds this entry. The comparison spares a newer entry for the same
                // address.
                if (auto it = entries.find(e->target.get()); it != entries.end() && it->second == e) {
                    entries.erase(it);
                }
                e->target = nullptr;
            }
        }
        dirty.clear();
    }

    // Once a step: the stale places in the two orders.
    void compactOrders()
    {
        std::erase_if(timerOrder, [](const auto& place) { return place.second != place.first->timerTicket; });
        std::erase_if(updates, [](const auto& u) { return u.second->cancelled; });
    }

    void sweepUnlessStepping()
    {
        if (!inStep) {
            sweep();
        }
    }

    void sortUpdates()
    {
        if (!updatesDirty) {
            return;
        }
        // Lower priorities run first; equal ones run in the order they were scheduled.
        std::stable_sort(updates.begin(), updates.end(), [](const auto& a, const auto& b) {
            if (a.second->priority != b.second->priority) {
                return a.second->priority < b.second->priority;
            }
            return a.second->order < b.second->order;
        });
        updatesDirty = false;
    }
};

Scheduler::Scheduler() : _impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, since destroying the owning pointer needs the full type.
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback cb, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key)
{
    if (target == nullptr || !cb) {
        return;
    }
    auto entry = _impl->obtain(target, paused);
    for (auto& t : entry->timers) {
        if (t->key == key) {
            // Reusing a key replaces the timer: the new one starts again from zero elapsed time
            // and no calls.
            t->cancelled = true;
            _impl->touch(entry);
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::move(cb);
    // Zero or less means a call on every step.
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = delay;
    timer->waitingForDelay = delay > 0.0f;
    timer->bornInStep = _impl->inStep ? _impl->step : 0;
    // A target that still has a ticket keeps its place among the others, even when its only timer
    // is being replaced.
    if (entry->timerTicket == 0) {
        entry->timerTicket = ++_impl->nextTicket;
        _impl->timerOrder.emplace_back(entry, entry->timerTicket);
    }
    entry->timers.push_back(std::move(timer));
    // Must follow the push: swept earlier, an entry whose only timer was replaced would look empty
    // and leave the map.
    _impl->sweepUnlessStepping();
}

void Scheduler::schedule(Callback cb, Ref* target, float interval, bool paused, const std::string& key)
{
    // With no delay, the first call comes after one full interval.
    schedule(std::move(cb), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    if (auto e = _impl->find(target)) {
        for (auto& t : e->timers) {
            if (t->key == key) {
                t->cancelled = true;
                _impl->touch(e);
            }
        }
        _impl->sweepUnlessStepping();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    if (auto e = _impl->find(target)) {
        return std::any_of(e->timers.begin(), e->timers.end(),
                           [&](const auto& t) { return t->key == key && !t->cancelled; });
    }
    return false;
}

void Scheduler::scheduleUpdate(Ref* target, Callback cb, int priority, bool paused)
{
    if (target == nullptr || !cb) {
        return;
    }
    auto entry = _impl->obtain(target, paused);
    if (entry->update) {
        // Replaced: nothing sweeps it through the entry any more. Its callback may be the
        // one running now, which holds a copy.
        entry->update->cancelled = true;
        entry->update->callback = nullptr;
    }
    auto update = std::make_shared<Update>();
    update->callback = std::move(cb);
    update->priority = priority;
    // Rescheduling takes a new number, so the target moves behind others of the same priority.
    update->order = _impl->nextOrder++;
    update->bornInStep = _impl->inStep ? _impl->step : 0;
    entry->update = update;
    _impl->updates.emplace_back(entry, update);
    _impl->updatesDirty = true;
    _impl->sweepUnlessStepping();
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    if (auto e = _impl->find(target); e && e->update) {
        e->update->cancelled = true;
        _impl->touch(e);
        _impl->sweepUnlessStepping();
    }
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    if (auto e = _impl->find(target)) {
        for (auto& t : e->timers) {
            t->cancelled = true;
        }
        if (e->update) {
            e->update->cancelled = true;
        }
        _impl->touch(e);
        _impl->sweepUnlessStepping();
    }
}

void Scheduler::unscheduleAll()
{
    for (auto& [target, e] : _impl->entries) {
        for (auto& t : e->timers) {
            t->cancelled = true;
        }
        if (e->update) {
            e->update->cancelled = true;
        }
        // Only lists the entry. The map must not lose elements during this loop; the sweep after
        // it erases them.
        _impl->touch(e);
    }
    _impl->sweepUnlessStepping();
}

void Scheduler::pauseTarget(Ref* target)
{
    if (auto e = _impl->find(target)) {
        e->timersPaused = true;
        e->updatePaused = true;
    }
}

void Scheduler::resumeTarget(Ref* target)
{
    if (auto e = _impl->find(target)) {
        e->timersPaused = false;
        e->updatePaused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    auto e = _impl->find(target);
    // Either flag is enough, as pauseAllTargetsWithMinPriority() can pause the timers and leave a
    // low-priority update running.
    return e && (e->timersPaused || e->updatePaused);
}

// Returns only targets it paused something for, once each, so that resumeTargets() leaves alone
// those that were fully paused before. The strong pointers keep them alive meanwhile.
std::vector<Ptr<Ref>> Scheduler::pauseAllTargetsWithMinPriority(int minPriority)
{
    std::vector<Ptr<Ref>> paused;
    auto remember = [&](const Ptr<Ref>& target) {
        if (std::find(paused.begin(), paused.end(), target) == paused.end()) {
            paused.push_back(target);
        }
    };
    // Timers count as non-system work; updates by their priority.
    for (const auto& [e, ticket] : _impl->timerOrder) {
        // The ticket test skips stale places, which stay in the list until the end of a step.
        if (ticket == e->timerTicket && !e->timersPaused && !e->timers.empty()) {
            e->timersPaused = true;
            remember(e->target);
        }
    }
    _impl->sortUpdates();
    for (const auto& [e, u] : _impl->updates) {
        if (!u->cancelled && u->priority >= minPriority && !e->updatePaused) {
            e->updatePaused = true;
            remember(e->target);
        }
    }
    return paused;
}

void Scheduler::resumeTargets(const std::vector<Ptr<Ref>>& targets)
{
    for (const Ptr<Ref>& t : targets) {
        resumeTarget(t.get());
    }
}

void Scheduler::update(float dt)
{
    dt *= _timeScale;
    Impl& s = *_impl;
    s.inStep = true;
    const std::uint64_t step = s.step;

    s.sortUpdates();
    // Nothing is dropped while stepping (the sweep and the compaction wait for its end),
    // so raw pointers hold; the lists may grow, hence the indices. What a callback adds
    // waits for the next step.
    const std::size_t updateCount = s.updates.size();
    for (std::size_t k = 0; k < updateCount; ++k) {
        Impl::Entry* entry = s.updates[k].first.get();
        Update* update = s.updates[k].second.get();
        // Flags are read just before each call, so an update can cancel or pause one that comes
        // later in the same step.
        if (update->cancelled || entry->updatePaused || update->bornInStep == step) {
            continue;
        }
        const Ptr<Ref> hold = entry->target;
        // A copy: scheduling a new update drops the running one's callback.
        const Scheduler::Callback cb = update->callback;
        cb(dt);
    }

    // Taken after the updates ran, so it includes places they added; the timers made there are
    // held back by bornInStep.
    const std::size_t placeCount = s.timerOrder.size();
    for (std::size_t k = 0; k < placeCount; ++k) {
        Impl::Entry* entry = s.timerOrder[k].first.get();
        if (s.timerOrder[k].second != entry->timerTicket) {
            continue;
        }
        const Ptr<Ref> hold = entry->target;
        // Index loop: callbacks may append timers to this very entry.
        for (std::size_t i = 0; i < entry->timers.size(); ++i) {
            // Checked before each timer, since the previous callback may have paused the target.
            // Leaving before due() means paused time is not counted.
            if (entry->timersPaused) {
                break;
            }
            // A timer's callback is never replaced (a new key makes a new timer), and the
            // entry keeps the timer until the sweep: no copies.
            Timer* timer = entry->timers[i].get();
            // The order matters: due() adds time, so it must not run for cancelled or newborn
            // timers.
            if (timer->cancelled || timer->bornInStep == step || !timer->due(dt)) {
                continue;
            }
            const float elapsed = timer->consume();
            if (timer->cancelled) {
                // consume() cannot reach the entry, so a timer that used up its calls is reported
                // to the sweep here.
                s.touch(s.timerOrder[k].first);
            }
            timer->callback(elapsed);
        }
    }

    s.inStep = false;
    ++s.step;
    // The sweep goes first because it clears the tickets that compactOrders() compares.
    s.sweep();
    s.compactOrders();
}

} // namespace eng
