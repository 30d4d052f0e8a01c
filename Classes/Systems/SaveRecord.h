/*
 * Defines the record that is written to and read from disk as raw memory, with no conversion step.
 * Field order, widths and padding are therefore the file format, and moving one field would
 * misread existing saves. The assertions stop the build if a compiler or an edit changes the
 * layout.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// One tank's slot in the saved record.
struct TankRecord {
    // Tank ids start at 1 and slots at 0: TaskCounter looks for tank 2 in tanks[1].
    std::int32_t tankId;
    // The task rules accept 1 to 3 as real levels, 3 being the top.
    std::int32_t level;
    std::int32_t reserved;
    // Non-zero means owned; a grant writes 1.
    std::int32_t unlocked;
};

// One task's slot in the saved record.
struct TaskRecord {
    std::int32_t taskId;
    std::int32_t reward;
    std::int32_t progress;
    // A value below 1 is not used: TaskCounter then takes the target from its table.
    std::int32_t target;
    // Once this or `claimed` is set, counting leaves the task alone.
    std::uint8_t reached;
    std::uint8_t claimed;
    // Spells out the two bytes of padding that 4-byte alignment would add after offset 18.
    std::uint8_t reserved[2];
};

// Everything the player owns and has reached: the raw image of "configure.dat".
// The layout is the file format, so every offset is pinned below.
struct SaveRecord {
    static constexpr int kTankCount = 3;
    static constexpr int kTaskCount = 20;

    std::int32_t controlMode;
    // Three one-byte flags and a reserved byte fill offsets 4 to 7, so `guideStep` falls on 8 with
    // no hidden padding.
    std::uint8_t musicOn;
    std::uint8_t soundOn;
    std::uint8_t battleGuideShown;
    std::uint8_t reserved;
    std::int32_t guideStep;
    std::int32_t gold;
    std::int32_t diamond;
    std::int32_t tankType;
    std::int32_t tankLevel;
    std::int32_t dailyCount;
    // Zero means no daily reward was claimed yet, as the task rules read it.
    std::int32_t dailyTime;
    // The furthest map reached: 2 means that map 1 counts as cleared.
    std::int32_t maxMap;
    std::int32_t maxLevel;
    std::int32_t curMap;
    std::int32_t curLevel;
    std::int32_t bulletsNum;
    std::int32_t fireRainNum;
    std::int32_t thunderNum;
    TankRecord tanks[kTankCount];
    TaskRecord tasks[kTaskCount];
};

static_assert(std::endian::native == std::endian::little, "the saved file is the little-endian memory image");
static_assert(sizeof(TankRecord) == 16);
static_assert(offsetof(TankRecord, tankId) == 0);
static_assert(offsetof(TankRecord, level) == 4);
static_assert(offsetof(TankRecord, reserved) == 8);
static_assert(offsetof(TankRecord, unlocked) == 12);
static_assert(sizeof(TaskRecord) == 20);
static_assert(offsetof(TaskRecord, taskId) == 0);
static_assert(offsetof(TaskRecord, reward) == 4);
static_assert(offsetof(TaskRecord, progress) == 8);
static_assert(offsetof(TaskRecord, target) == 12);
static_assert(offsetof(TaskRecord, reached) == 16);
static_assert(offsetof(TaskRecord, claimed) == 17);
static_assert(offsetof(TaskRecord, reserved) == 18);
// The sum is 64 bytes of single fields, 3 × 16 for tanks and 20 × 20 for tasks: 64 + 48 + 400 =
// 512.
static_assert(sizeof(SaveRecord) == 512);
static_assert(offsetof(SaveRecord, controlMode) == 0);
static_assert(offsetof(SaveRecord, musicOn) == 4);
static_assert(offsetof(SaveRecord, soundOn) == 5);
static_assert(offsetof(SaveRecord, battleGuideShown) == 6);
static_assert(offsetof(SaveRecord, reserved) == 7);
static_assert(offsetof(SaveRecord, guideStep) == 8);
static_assert(offsetof(SaveRecord, gold) == 12);
static_assert(offsetof(SaveRecord, diamond) == 16);
static_assert(offsetof(SaveRecord, tankType) == 20);
static_assert(offsetof(SaveRecord, tankLevel) == 24);
static_assert(offsetof(SaveRecord, dailyCount) == 28);
static_assert(offsetof(SaveRecord, dailyTime) == 32);
static_assert(offsetof(SaveRecord, maxMap) == 36);
static_assert(offsetof(SaveRecord, maxLevel) == 40);
static_assert(offsetof(SaveRecord, curMap) == 44);
static_assert(offsetof(SaveRecord, curLevel) == 48);
static_assert(offsetof(SaveRecord, bulletsNum) == 52);
static_assert(offsetof(SaveRecord, fireRainNum) == 56);
static_assert(offsetof(SaveRecord, thunderNum) == 60);
static_assert(offsetof(SaveRecord, tanks) == 64);
static_assert(offsetof(SaveRecord, tasks) == 112);
