#include "Systems/TaskCounter.h"

#include "Systems/Global.h"
#include "Systems/PaySystem.h"

#include <algorithm>
#include <initializer_list>

namespace {

enum class Event {
    None,
    AircraftDown,
    ParatrooperDown,
    RushEntered,
    FlameStrikeUsed,
    DailyClaimed,
    GoldOffer,
    GiftPack,
};

using Condition = bool (*)(const SaveRecord&);

// What moves a task on: an event, a condition of the record, or both (an event that left
// its mark in the record before tasks were counted).
struct Rule {
    Event event;
    Condition met;
};

bool owned(const SaveRecord& r, int tank) { return r.tanks[tank - 1].unlocked != 0; }

bool atTop(const SaveRecord& r, int tank) { return r.tanks[tank - 1].level == TaskCounter::kTopTankLevel; }

bool anyTank(const SaveRecord& r, bool (*test)(const TankRecord&))
{
    return std::any_of(std::begin(r.tanks), std::end(r.tanks), test);
}

// Only the levels a tank can have count: a damaged record pays nothing.
bool upgraded(const TankRecord& t) { return t.level > 1 && t.level <= TaskCounter::kTopTankLevel; }

bool topLevel(const TankRecord& t) { return t.level == TaskCounter::kTopTankLevel; }

constexpr int kMapCount = 3;

// The frontier is past a map once it stands on a later one.
bool pastMap(const SaveRecord& r, int map) { return r.maxMap > map && r.maxMap <= kMapCount; }

constexpr Rule kRules[SaveRecord::kTaskCount] = {
    {Event::AircraftDown, nullptr},
    {Event::ParatrooperDown, nullptr},
    {Event::RushEntered, nullptr},
    {Event::FlameStrikeUsed, nullptr},
    // Only a claim sets the time of the last claim.
    {Event::DailyClaimed, [](const SaveRecord& r) { return r.dailyTime != 0; }},
    {Event::GoldOffer, nullptr},
    {Event::GiftPack, nullptr},
    {Event::None, [](const SaveRecord& r) { return anyTank(r, upgraded); }},
    {Event::None, [](const SaveRecord& r) { return anyTank(r, topLevel); }},
    {Event::None, [](const SaveRecord& r) { return owned(r, 2); }},
    {Event::None, [](const SaveRecord& r) { return owned(r, 2) && atTop(r, 2); }},
    {Event::None, [](const SaveRecord& r) { return owned(r, 3); }},
    {Event::None, [](const SaveRecord& r) { return owned(r, 3) && atTop(r, 3); }},
    {Event::FlameStrikeUsed, nullptr},
    {Event::AircraftDown, nullptr},
    {Event::AircraftDown, nullptr},
    {Event::AircraftDown, nullptr},
    {Event::AircraftDown, nullptr},
    {Event::None, [](const SaveRecord& r) { return pastMap(r, 1); }},
    {Event::None, [](const SaveRecord& r) { return pastMap(r, 2); }},
};

// A damaged target below one would reach the task on any event: the table's target holds then.
int targetOf(const TaskRecord& task, int id) { return task.target >= 1 ? task.target : Global::taskNum[id]; }

bool settled(const TaskRecord& task) { return task.reached != 0 || task.claimed != 0; }

// One step; true when this step reached the task.
bool advance(TaskRecord& task, int id)
{
    if (settled(task)) {
        return false;
    }
    const int target = targetOf(task, id);
    task.progress = std::clamp(static_cast<int>(task.progress), 0, target - 1) + 1;
    if (task.progress < target) {
        return false;
    }
    task.reached = 1;
    return true;
}

// Straight to the target; true when the task was open.
bool reach(TaskRecord& task, int id)
{
    if (settled(task)) {
        return false;
    }
    task.progress = targetOf(task, id);
    task.reached = 1;
    return true;
}

void count(std::initializer_list<Event> events)
{
    bool reachedOne = false;
    for (int id = 0; id < SaveRecord::kTaskCount; ++id) {
        const Event listens = kRules[id].event;
        if (listens != Event::None && std::find(events.begin(), events.end(), listens) != events.end()) {
            reachedOne = advance(Global::data.tasks[id], id) || reachedOne;
        }
    }
    // A reached task is worth gold: it must survive a crash before the next save.
    if (reachedOne) {
        Global::saveCurrentData();
    }
}

} // namespace

void TaskCounter::enemyKilled(int kind)
{
    if (kind < kFirstAircraftKind || kind > kLastAircraftKind) {
        return;
    }
    if (kind == kParatrooperKind) {
        count({Event::AircraftDown, Event::ParatrooperDown});
    } else {
        count({Event::AircraftDown});
    }
}

void TaskCounter::rushEntered() { count({Event::RushEntered}); }

void TaskCounter::flameStrikeUsed() { count({Event::FlameStrikeUsed}); }

void TaskCounter::dailyClaimed() { count({Event::DailyClaimed}); }

void TaskCounter::itemGranted(int itemId)
{
    if (itemId == PAY_GOLD) {
        count({Event::GoldOffer});
    } else if (itemId == PAY_GIFT) {
        count({Event::GiftPack});
    }
    checkRecord();
}

void TaskCounter::checkRecord()
{
    bool reachedOne = false;
    for (int id = 0; id < SaveRecord::kTaskCount; ++id) {
        if (kRules[id].met != nullptr && kRules[id].met(Global::data)) {
            reachedOne = reach(Global::data.tasks[id], id) || reachedOne;
        }
    }
    if (reachedOne) {
        Global::saveCurrentData();
    }
}
