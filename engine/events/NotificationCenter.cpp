/*
 * Keeps one list of observers and calls the matching ones in turn when a name is posted. Removal
 * only flags an entry; sweep() erases flagged entries once no post is running, so the index loop
 * in postNotification() holds even when callbacks post, add or remove.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace eng {

namespace {
NotificationCenter* s_instance = nullptr;
} // namespace

NotificationCenter* NotificationCenter::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new NotificationCenter();
    }
    return s_instance;
}

void NotificationCenter::destroyInstance()
{
    delete s_instance;
    // Reset so that the next getInstance() builds a new, empty center.
    s_instance = nullptr;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender)
{
    // The sender plays no part in this check: the same target and name with another sender is
    // ignored too.
    if (!callback || hasObserver(target, name)) {
        return;
    }
    _observers.push_back(std::make_shared<Observer>(Observer{target, std::move(callback), name, sender}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    markRemoved([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target)
{
    markRemoved([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // Observers added by a callback join the list past `count` and wait for the next post.
    const std::size_t count = _observers.size();
    // A counter rather than a flag, since a callback may post again; only the outermost post
    // brings it back to 0 and sweeps.
    ++_postDepth;
    for (std::size_t i = 0; i < count && i < _observers.size(); ++i) {
        // Held here so the callback survives whatever it does to the list.
        const std::shared_ptr<Observer> o = _observers[i];
        if (o->removed || o->name != name || (o->sender != nullptr && o->sender != object)) {
            continue;
        }
        o->callback(object);
    }
    --_postDepth;
    sweep();
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const
{
    // Flagged entries do not count, so a target can remove itself and register again within one
    // post.
    return std::any_of(_observers.begin(), _observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return !o->removed && o->target == target && o->name == name;
    });
}

std::size_t NotificationCenter::getObserverCount() const
{
    return static_cast<std::size_t>(std::count_if(_observers.begin(), _observers.end(),
                                                  [](const std::shared_ptr<Observer>& o) { return !o->removed; }));
}

void NotificationCenter::markRemoved(const std::function<bool(const Observer&)>& match)
{
    for (const std::shared_ptr<Observer>& o : _observers) {
        if (match(*o)) {
            o->removed = true;
        }
    }
    sweep();
}

void NotificationCenter::sweep()
{
    // Entries stay in place while a post walks the list by index.
    if (_postDepth == 0) {
        std::erase_if(_observers, [](const std::shared_ptr<Observer>& o) { return o->removed; });
    }
}

} // namespace eng
