#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

// How one battle ended, as the bests book takes it.
struct BattleResult {
    int map = 1;
    int level = 1;
    bool won = false;
    float seconds = 0.0f;
    int kills = 0;
    int gold = 0;
    float hpLeft = 0.0f;
    float maxHp = 0.0f;
    int tank = 1;
    std::string difficulty = "normal";

    // 3 with two thirds of the hit points left or more, 2 with a third, else 1; none for a loss.
    int stars() const;
};

// The figures a level keeps a best of. Time is the shortest, the others the most.
enum class BestFigure { Stars,
                        Time,
                        Kills,
                        Gold,
                        HpLeft };
inline constexpr std::size_t kBestFigureCount = 5;

struct Best {
    double value = 0.0;
    int tank = 1;
    std::string difficulty;
};

struct LevelBests {
    std::array<std::optional<Best>, kBestFigureCount> figures;

    const std::optional<Best>& of(BestFigure figure) const { return figures[static_cast<std::size_t>(figure)]; }
};

// Which figures of a battle beat the level's old best (a tie beats nothing).
struct NewBests {
    std::array<bool, kBestFigureCount> figures{};

    bool of(BestFigure figure) const { return figures[static_cast<std::size_t>(figure)]; }
    bool any() const;
};

// What all the battles kept so far add up to, won or lost.
struct Career {
    int battles = 0;
    double seconds = 0.0;
    long long kills = 0;
    long long gold = 0;
};

// The player's bests per map and level, kept in "records.json" in the data folder. Only won
// battles count: a best is a figure of a cleared level.
class BestsBook {
public:
    static constexpr const char* kFileName = "records.json";
    static constexpr int kVersion = 1;
    // Eighteen levels of five figures are a few kilobytes; far more is no book of ours.
    static constexpr std::size_t kMaxFileBytes = 256u * 1024;

    enum class Loaded {
        Read,       // the file's bests
        Missing,    // no file: no bests yet
        Damaged,    // set aside (or, when it could not be moved, never saved over): no bests
        Unreadable, // an error that may pass: no bests this run, and the file is left as it is
    };

    // Replaces the book with the file's. A damaged file is moved aside as the saved record's
    // are (`records.json.damaged-<date>`, the newest ten kept).
    Loaded load(const std::string& path);
    // Atomically, as the saved record is written. Refused while a file that could not be read
    // is in its place.
    bool save(const std::string& path, std::string& error) const;

    // Null when the level has no best yet.
    const LevelBests* level(int map, int level) const;
    // Takes the battle's figures where they beat the old bests; what they beat.
    NewBests offer(const BattleResult& result);
    // Adds any battle, won or lost, to the career.
    void tally(const BattleResult& result);
    const Career& career() const { return _career; }
    // Whether the last level of the last map has been won.
    bool completed() const;

    nlohmann::ordered_json toJson() const;
    // Null, with the reason, for anything that is not a whole, sane book.
    static std::optional<BestsBook> fromJson(const nlohmann::json& json, std::string& error);

    const std::string& setAsidePath() const { return _setAside; }
    const std::string& problem() const { return _problem; }

private:
    std::map<std::pair<int, int>, LevelBests> _levels;
    Career _career;
    bool _blocked = false;
    std::string _setAside;
    std::string _problem;
};
