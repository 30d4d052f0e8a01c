#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Named broadcasts delivered synchronously, in registration order, before
// postNotification returns.
//
// An observer holds its target by a raw pointer and does not keep it alive: whoever
// registers must remove itself before it goes away (screens do it in onExit).
// During a post an observer may remove itself or others (a removed observer is not
// called afterwards in that post) or add observers (they hear the next post).
class NotificationCenter {
public:
    using Callback = std::function<void(Ref*)>;

    static NotificationCenter* getInstance();
    static void destroyInstance();

    // With a sender, the observer hears only posts whose object is that sender.
    // A second registration of the same target and name is ignored.
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    // The callbacks receive `object`.
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(Ref* target, const std::string& name) const;
    std::size_t getObserverCount() const;

private:
    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed = false;
    };

    NotificationCenter() = default;
    void markRemoved(const std::function<bool(const Observer&)>& match);
    void sweep();

    std::vector<std::shared_ptr<Observer>> _observers;
    int _postDepth = 0;
};

} // namespace eng
