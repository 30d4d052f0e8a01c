/*
 * Keeps the best figures of each won level and running totals over all battles, and turns both
 * into JSON and back. A book is filled by load(), changed in memory by offer() and tally(), and
 * reaches the disk only through save(). One table of figures drives the comparing, the writing and
 * the parsing, so the three stay in step. When load() has to leave a file it could not use in its
 * place, it blocks the book, and save() then refuses to write over that file.
 */
#include "Systems/BestsBook.h"

#include "engine/platform/SafeFile.h"
#include "Systems/RecordFile.h"
#include "Systems/SetAsideCopies.h"

#include <algorithm>
#include <cmath>

namespace {

// offer() and fromJson() share these limits. Lowering one makes an existing book with a higher
// map, level or tank fail to parse, and load() then sets the whole file aside.
constexpr int kMaps = 3;
constexpr int kLevels = 6;
constexpr int kTanks = 3;
constexpr int kMaxStars = 3;
constexpr std::size_t kMaxDifficultyLength = 32;

struct FigureRow {
    BestFigure figure;
    const char* key;
    bool lowerIsBetter;
};

// The key is the figure's name in the saved file, so renaming one makes older bests of that figure
// go unread. Row order affects only the order of writing, since slots are indexed by the enum
// value.
constexpr std::array<FigureRow, kBestFigureCount> kFigures{{
    {BestFigure::Stars, "stars", false},
    {BestFigure::Time, "time", true},
    {BestFigure::Kills, "kills", false},
    {BestFigure::Gold, "gold", false},
    {BestFigure::HpLeft, "hpLeft", false},
}};

double figureOf(const BattleResult& r, BestFigure figure)
{
    switch (figure) {
    case BestFigure::Stars:
        return r.stars();
    case BestFigure::Time:
        return r.seconds;
    case BestFigure::Kills:
        return r.kills;
    case BestFigure::Gold:
        return r.gold;
    case BestFigure::HpLeft:
        // A negative best would be saved and then refused by bestFromJson(), costing the whole
        // book at the next load.
        return std::max(r.hpLeft, 0.0f);
    }
    return 0.0;
}

std::optional<Best> bestFromJson(const nlohmann::json& j, BestFigure figure)
{
    if (!j.is_object()) {
        return std::nullopt;
    }
    const auto value = j.find("value");
    const auto tank = j.find("tank");
    const auto difficulty = j.find("difficulty");
    if (value == j.end() || !value->is_number() || tank == j.end() || !tank->is_number_integer() ||
        difficulty == j.end() || !difficulty->is_string()) {
        return std::nullopt;
    }
    Best best{value->get<double>(), tank->get<int>(), difficulty->get<std::string>()};
    const bool starsFit = figure != BestFigure::Stars || best.value <= kMaxStars;
    // Figures far beyond what a battle reaches are damage, and beyond a double undefined.
    constexpr double kFarBeyond = 1e9;
    // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
    if (!(best.value >= 0.0 && best.value <= kFarBeyond) || !starsFit || best.tank < 1 || best.tank > kTanks ||
        best.difficulty.empty() || best.difficulty.size() > kMaxDifficultyLength) {
        return std::nullopt;
    }
    return best;
}

} // namespace

int BattleResult::stars() const
{
    if (!won) {
        return 0;
    }
    // For example, 50 of 80 hit points is 0.625, which is under two thirds but over one third, so
    // 2 stars. A maximum of zero gives a share of 0 and still 1 star for the win.
    const float share = maxHp > 0.0f ? hpLeft / maxHp : 0.0f;
    return share >= 2.0f / 3.0f ? 3 : (share >= 1.0f / 3.0f ? 2 : 1);
}

bool NewBests::any() const { return std::find(figures.begin(), figures.end(), true) != figures.end(); }

// Starts from an empty book, which also drops the block and messages of an earlier load, so every
// outcome except Read leaves no bests.
BestsBook::Loaded BestsBook::load(const std::string& path)
{
    *this = BestsBook();
    const eng::SafeFile::Content read = eng::SafeFile::read(path, kMaxFileBytes);
    if (read.status == eng::SafeFile::Status::Missing) {
        return Loaded::Missing;
    }
    if (read.status == eng::SafeFile::Status::Failed) {
        // The file may be intact and readable later, so saving this empty book over it is barred.
        _blocked = true;
        _problem = read.error;
        return Loaded::Unreadable;
    }
    // A read that is neither missing, failed nor ok skips the parsing and goes on to the set-aside
    // step with the reader's own error.
    std::string error = read.error;
    if (read.ok()) {
        // The false turns parse exceptions off, so bad text comes back as a discarded value.
        const nlohmann::json j = nlohmann::json::parse(read.bytes, nullptr, false);
        if (j.is_discarded()) {
            error = "'" + path + "' is not JSON";
        } else if (std::optional<BestsBook> book = fromJson(j, error)) {
            *this = std::move(*book);
            return Loaded::Read;
        } else {
            error = "'" + path + "': " + error;
        }
    }
    std::string moveError;
    _setAside = RecordFile::setAside(path, moveError);
    if (_setAside.empty()) {
        _blocked = true;
        _problem = error + "; it cannot be moved aside (" + moveError + ")";
    } else {
        _problem = error + "; it was kept as '" + _setAside + "'";
        SetAsideCopies::prune(path);
    }
    return Loaded::Damaged;
}

bool BestsBook::save(const std::string& path, std::string& error) const
{
    // Only another load() lifts the block.
    if (_blocked) {
        error = "the bests that could not be read are still in '" + path + "'";
        return false;
    }
    const std::string text = toJson().dump(2) + "\n";
    return RecordFile::writeAtomically(path, text.data(), text.size(), error);
}

const LevelBests* BestsBook::level(int map, int level) const
{
    // Uses find() because operator[] would add an empty entry, and an entry's existence is what
    // marks a level as won.
    const auto it = _levels.find({map, level});
    return it == _levels.end() ? nullptr : &it->second;
}

NewBests BestsBook::offer(const BattleResult& result)
{
    NewBests beaten;
    // Checked before operator[] below creates the entry: a lost battle must not mark the level as
    // cleared, and an out-of-range key would make fromJson() refuse the saved book.
    if (!result.won || result.map < 1 || result.map > kMaps || result.level < 1 || result.level > kLevels) {
        return beaten;
    }
    LevelBests& bests = _levels[{result.map, result.level}];
    for (const FigureRow& row : kFigures) {
        const double value = figureOf(result, row.figure);
        std::optional<Best>& old = bests.figures[static_cast<std::size_t>(row.figure)];
        // Strict comparisons let a tie keep the old best with its tank and difficulty. Against a
        // best time of 40, 38 replaces it and 40 does not. A level's first win fills all five
        // figures and reports each as beaten.
        const bool better = !old || (row.lowerIsBetter ? value < old->value : value > old->value);
        if (better) {
            old = Best{value, result.tank, result.difficulty};
            beaten.figures[static_cast<std::size_t>(row.figure)] = true;
        }
    }
    return beaten;
}

// Negative figures count as zero, because careerFromJson() refuses a total below zero.
void BestsBook::tally(const BattleResult& result)
{
    ++_career.battles;
    _career.seconds += std::max(0.0f, result.seconds);
    _career.kills += std::max(0, result.kills);
    _career.gold += std::max(0, result.gold);
}

bool BestsBook::completed() const { return level(kMaps, kLevels) != nullptr; }

namespace {

// Seconds may be fractional, while the other three must be whole numbers. The career is assigned
// only after every check has passed.
bool careerFromJson(const nlohmann::json& j, Career& career)
{
    const auto count = [&j](const char* key) {
        return j.contains(key) && j[key].is_number() && j[key].get<double>() >= 0.0;
    };
    if (!j.is_object() || !count("battles") || !count("seconds") || !count("kills") || !count("gold") ||
        !j["battles"].is_number_integer() || !j["kills"].is_number_integer() || !j["gold"].is_number_integer()) {
        return false;
    }
    career = Career{j["battles"].get<int>(), j["seconds"].get<double>(), j["kills"].get<long long>(),
                    j["gold"].get<long long>()};
    return true;
}

} // namespace

nlohmann::ordered_json BestsBook::toJson() const
{
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    // The map is ordered by map and then level, so the same bests are always written in the same
    // order.
    for (const auto& [key, bests] : _levels) {
        nlohmann::ordered_json entry{{"map", key.first}, {"level", key.second}};
        for (const FigureRow& row : kFigures) {
            if (const std::optional<Best>& best = bests.of(row.figure)) {
                entry[row.key] = {{"value", best->value}, {"tank", best->tank}, {"difficulty", best->difficulty}};
            }
        }
        levels.push_back(std::move(entry));
    }
    nlohmann::ordered_json book{{"version", kVersion}, {"levels", levels}};
    // A book from before any battle was tallied reads as it did.
    if (_career.battles > 0) {
        book["career"] = {{"battles", _career.battles},
                          {"seconds", _career.seconds},
                          {"kills", _career.kills},
                          {"gold", _career.gold}};
    }
    return book;
}

std::optional<BestsBook> BestsBook::fromJson(const nlohmann::json& j, std::string& error)
{
    const auto fail = [&error](const std::string& why) -> std::optional<BestsBook> {
        error = why;
        return std::nullopt;
    };
    if (!j.is_object() || !j.contains("version") || !j["version"].is_number_integer() ||
        j["version"].get<std::int64_t>() != kVersion) {
        return fail("not a version " + std::to_string(kVersion) + " bests book");
    }
    if (!j.contains("levels") || !j["levels"].is_array()) {
        return fail("the levels must be a list");
    }
    // Filled locally and returned only when everything has parsed, so one bad entry refuses the
    // whole book and never yields half of one.
    BestsBook book;
    for (const nlohmann::json& entry : j["levels"]) {
        // Counts from zero. Each earlier entry added its own key, so the size equals the position:
        // a bad third entry is reported as "level entry 2".
        const std::string where = "level entry " + std::to_string(book._levels.size());
        if (!entry.is_object() || !entry.contains("map") || !entry["map"].is_number_integer() ||
            !entry.contains("level") || !entry["level"].is_number_integer()) {
            return fail(where + " has no map and level");
        }
        const int map = entry["map"].get<int>();
        const int level = entry["level"].get<int>();
        // The lookup refuses a second entry for the same map and level, which would otherwise
        // replace the first. The message spells the limits out, so it must change along with the
        // constants.
        if (map < 1 || map > kMaps || level < 1 || level > kLevels || book.level(map, level) != nullptr) {
            return fail(where + " is not a map 1-3 and a level 1-6 of its own");
        }
        LevelBests bests;
        for (const FigureRow& row : kFigures) {
            const auto it = entry.find(row.key);
            // An absent figure is allowed and stays empty until the next win sets it, whereas one
            // that is present but invalid fails the book.
            if (it == entry.end()) {
                continue;
            }
            std::optional<Best> best = bestFromJson(*it, row.figure);
            if (!best) {
                return fail(where + ": '" + row.key + "' is not a value in range with a tank 1-3 and a difficulty");
            }
            bests.figures[static_cast<std::size_t>(row.figure)] = std::move(best);
        }
        book._levels[{map, level}] = std::move(bests);
    }
    // A book without a career is valid and keeps zero totals, matching toJson(), which omits the
    // career while no battle is tallied.
    if (j.contains("career") && !careerFromJson(j["career"], book._career)) {
        return fail("the career must hold battles, seconds, kills and gold, none below 0");
    }
    return book;
}
