#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Per-target timers keyed by name and per-frame updates with priorities.
// Every entry holds its target, so a callback may remove its own node.
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;

    // Updates at this priority are engine-internal and survive pauseAllTargetsWithMinPriority.
    static constexpr int kPrioritySystem = std::numeric_limits<int>::min();
    static constexpr int kPriorityNonSystemMin = kPrioritySystem + 1;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler() override;

    // Calls cb every `interval` seconds (0: every step). `repeat` counts the calls after the
    // first one (0 = once), or kRepeatForever. The first call comes after `delay` when it is
    // positive, else after `interval`. Scheduling an existing key on a target replaces it.
    void schedule(Callback cb, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback cb, Ref* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // One per-frame update per target; lower priority values run first.
    void scheduleUpdate(Ref* target, Callback cb, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Pauses every timer target and every update whose priority is >= minPriority;
    // returns exactly the targets it paused (already paused ones are not included).
    std::vector<Ptr<Ref>> pauseAllTargetsWithMinPriority(int minPriority);
    void resumeTargets(const std::vector<Ptr<Ref>>& targets);

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }

    // One step: updates (by priority), then timers (in insertion order).
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    float _timeScale = 1.0f;
};

} // namespace eng
