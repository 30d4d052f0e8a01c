#pragma once

#include "app/CommandLine.h"
#include "app/PilotInput.h"
#include "Systems/BestsBook.h"
#include "Systems/Difficulty.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What a kept battle replay says of itself beside its input: who made it with what, and how
// the battle ended. A plain --record file has none of it.
struct ReplayFacts {
    std::string gameVersion;
    std::string date;    // when it was played, "YYYY-MM-DDTHH:MM:SSZ"
    BattleResult result; // its map and level are the recording's battle
    // Entered from the garage through its fade, not straight at start-up.
    bool fadedIn = false;
};

// A recorded run: what it started from, every touch the game got with its frame, how
// many frames it ran and the hash of how it ended.
struct Recording {
    static constexpr int kVersion = 1;

    std::uint64_t seed = 0;
    std::optional<BattleChoice> battle;
    // Written only when not Normal and when a boss practice: older files stay as they were.
    Difficulty difficulty = Difficulty::Normal;
    bool practice = false;
    eng::LanguageType language = eng::LanguageType::English;
    // The saved record the run started from; empty when there was none.
    std::vector<std::uint8_t> savedRecord;
    std::uint64_t frames = 0;
    std::vector<TouchInput> events;
    std::string endHash;
    std::optional<ReplayFacts> facts;
};

nlohmann::ordered_json recordingToJson(const Recording& recording);
// Null, with the reason in `error`, for anything that is not a whole, sane recording, and
// for a kept replay another version of the game made (its input means another game now).
std::optional<Recording> recordingFromJson(const nlohmann::json& json, std::string& error);

// The file's text: one event a line.
std::string recordingText(const Recording& recording);
bool saveRecording(const Recording& recording, const std::string& path, std::string& error);
std::optional<Recording> loadRecording(const std::string& path, std::string& error);

// 16 hex digits of a 64-bit FNV-1a hash of the report's "battle" and "record" parts.
std::string endStateHash(const nlohmann::ordered_json& report);

} // namespace app
