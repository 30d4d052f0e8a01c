#pragma once

#include "Systems/SaveRecord.h"

#include "engine/platform/Value.h"

#include <string>
#include <string_view>

// Process-wide game state: the saved record, the battle's pause flag, the task tables
// and the item table.
namespace Global {

inline constexpr const char* kRecordFileName = "configure.dat";

extern SaveRecord data;
extern bool isGamePause;
// Item id (as text) -> {"itemNum", "name", "detail"}; loaded at start-up.
extern eng::ValueMap payInfo;

extern const int taskNum[SaveRecord::kTaskCount];
extern const int goldNum[SaveRecord::kTaskCount];

// Reads "configure.dat" from the writable directory; 1 when the whole record was read, 0
// when the defaults were used (no file: made and saved; a damaged one: see RecordKeeper).
int initLoadData();
// Every field's value in a new game.
SaveRecord defaultRecord();
// Writes every default into `data` (the bytes no field names keep theirs), applies the
// sound switches and saves.
void resetData();
// The name the task list shows for task 0..19 in the running language; empty for others.
std::string_view taskName(int taskId);
// Writes `data` to "configure.dat"; a failure leaves the old file intact and is told to
// the player once per run (RecordKeeper).
bool saveCurrentData();

std::string recordPath();

// Boss practice plays on a copy of the record: from beginPractice on nothing is saved, and
// endPractice puts back what the record held when it began (skills, gold, tasks...).
void beginPractice();
void endPractice();
bool practising();

// Adds to a stored amount (gold, diamonds) without ever wrapping round.
void addClamped(std::int32_t& value, std::int64_t delta);

// The tank slot for a tank number 1..3, or null for anything else (a damaged record).
TankRecord* tankRecord(int tankId);
// The task slot for a task number 0..19, or null.
TaskRecord* taskRecord(int taskId);

} // namespace Global
