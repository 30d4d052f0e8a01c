#pragma once

// Counts the twenty tasks of the saved record. The game's events call it; each task
// listening to the event moves one step, stops at its target and is marked reached once.
// A reached or claimed task never changes again. Counting stays in memory until the next
// save, except that the record is saved at once when a task becomes reached.
class TaskCounter {
public:
    // The kinds of aircraft; bosses start at 1008 and are not aircraft.
    static constexpr int kFirstAircraftKind = 1003;
    static constexpr int kLastAircraftKind = 1007;
    // The diving, spinning drone is the paratrooper robot: the one kind that drops on the tank.
    static constexpr int kParatrooperKind = 1007;
    static constexpr int kTopTankLevel = 3;

    // An enemy of this kind was shot down in a battle.
    static void enemyKilled(int kind);
    static void rushEntered();
    // The fire rain, the flame strike of the task names and the item table.
    static void flameStrikeUsed();
    static void dailyClaimed();
    // Every item grant: the gold offer and the gift pack count; tanks unlock through the
    // record, so the record is checked as well.
    static void itemGranted(int itemId);
    // Reaches every task whose condition the record already holds: tanks upgraded, owned
    // and at the top level, maps cleared, a daily reward claimed. Called at start-up (for
    // what was met before tasks were counted) and after each change of those fields.
    static void checkRecord();
};
