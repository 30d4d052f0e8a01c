/*
 * Recordings are turned into JSON text and back here, and damaged ones are refused with a reason.
 * Saving runs from recordingToJson through recordingText to the file writer; loading parses the
 * file and passes the JSON to recordingFromJson, which checks fields before it uses them. Later
 * checks lean on earlier ones: the frame count bounds the events, and the battle completes the
 * facts of a kept replay. A refusal travels up as an empty optional with its reason in the error
 * text. The end hash is separate and works on a run's report instead of a recording.
 */
#include "app/ReplayFile.h"

#include "app/Version.h"
#include "engine/platform/SafeFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace app {

namespace {

// Counts decoded bytes, so the hex text may be up to 8192 digits long.
constexpr std::size_t kMaxSavedRecord = 4096;
// A recording is at most a few hours of play; more is a damaged file, not a long run.
constexpr std::uint64_t kMaxFrames = 60ull * 60 * 60 * 4;
// 256 shifted left by 20 is 268,435,456 bytes, the size limit handed to the file reader.
constexpr std::size_t kMaxFileBytes = 256u << 20;
// The refusal text in recordingFromJson spells these two limits out as 1-3 and 1-6, so it must
// change with them.
constexpr int kMaps = 3;
constexpr int kLevels = 6;

// Writes the high half of a byte first, so 0x7f becomes "7f"; fromHex depends on that order.
std::string toHex(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0xf]);
    }
    return text;
}

// Reads back what toHex writes: lowercase digits only, in pairs. Empty text gives an empty list,
// not a failure; an odd length, too many bytes or another character gives nullopt.
std::optional<std::vector<std::uint8_t>> fromHex(const std::string& text)
{
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    // The length is tested before the loop, which reads text[i + 1] and so needs whole pairs.
    if (text.size() % 2 != 0 || text.size() / 2 > kMaxSavedRecord) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // For "7f" this is 7 * 16 + 15 = 127; two valid digits give at most 255, so the cast loses
        // nothing.
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

// Turns one [frame, phase, id, x, y] list into an input. `frames` is the recording's length, so
// with 100 frames the last one an event may name is 99.
std::optional<TouchInput> eventFromJson(const nlohmann::json& e, std::uint64_t frames)
{
    // The types are tested first because get() throws on a value of the wrong kind. A negative
    // frame parses as a signed number and fails here.
    if (!e.is_array() || e.size() != 5 || !e[0].is_number_unsigned() || !e[1].is_string() ||
        !e[2].is_number_integer() || !e[3].is_number() || !e[4].is_number()) {
        return std::nullopt;
    }
    const std::optional<TouchPhase> phase = phaseFromName(e[1].get<std::string>());
    const std::uint64_t frame = e[0].get<std::uint64_t>();
    const std::int64_t id = e[2].get<std::int64_t>();
    const double x = e[3].get<double>();
    const double y = e[4].get<double>();
    // A touch is somewhere near the screen; far beyond is damage, and beyond float undefined.
    constexpr double kFarOff = 1e6;
    // The id is compared as 64 bits, so the get<int> calls below cannot wrap. The coordinate tests
    // are written as negations so that NaN, for which each comparison is false, is refused too.
    if (!phase || frame >= frames || id < 0 || id > 1000 || !(std::abs(x) <= kFarOff) || !(std::abs(y) <= kFarOff)) {
        return std::nullopt;
    }
    const bool key = *phase == TouchPhase::KeyDown || *phase == TouchPhase::KeyUp;
    // Key phases carry a key code in the id, so the general limit of 1000 is not enough for them.
    if (key && !keyCodeFromNumber(e[2].get<int>())) {
        return std::nullopt;
    }
    return TouchInput{frame, *phase, e[2].get<int>(), {e[3].get<float>(), e[4].get<float>()}};
}

// The member, or null when it is absent; a member of the wrong type is the caller's to refuse.
const nlohmann::json& member(const nlohmann::json& j, const char* key)
{
    // Static, because the function returns a reference that must outlive the call.
    static const nlohmann::json kNone;
    const auto it = j.find(key);
    return it == j.end() ? kNone : *it;
}

// Has three outcomes: facts; null with `error` untouched, for a plain recording without a game
// version; null with `error` set, for a kept replay that is refused. The caller tells the last two
// apart by the text, so it must pass an empty string. The result's map and level are left for
// recordingFromJson to fill in.
std::optional<ReplayFacts> factsFromJson(const nlohmann::json& j, std::string& error)
{
    const nlohmann::json& version = member(j, "gameVersion");
    if (version.is_null()) {
        return std::nullopt;
    }
    const auto fail = [&error](const std::string& why) -> std::optional<ReplayFacts> {
        error = why;
        return std::nullopt;
    };
    if (!version.is_string()) {
        return fail("the game version must be text");
    }
    ReplayFacts facts;
    facts.gameVersion = version.get<std::string>();
    // Compared before the other facts are looked at, so a replay from another version gets this
    // reason and not a complaint about some field.
    if (facts.gameVersion != programVersion()) {
        return fail("made with " + facts.gameVersion + "; the game has changed since");
    }
    const nlohmann::json& tank = member(j, "tank");
    const nlohmann::json& difficulty = member(j, "difficulty");
    const nlohmann::json& date = member(j, "date");
    const nlohmann::json& result = member(j, "result");
    // The difficulty is only required to be text here; recordingFromJson checks that the name is a
    // known one.
    if (!tank.is_number_integer() || tank.get<int>() < 1 || tank.get<int>() > 3 || !difficulty.is_string() ||
        !date.is_string() || !result.is_object()) {
        return fail("a kept replay needs its tank 1-3, difficulty, date and result");
    }
    facts.date = date.get<std::string>();
    const nlohmann::json& entry = member(j, "entry");
    if (!entry.is_string() || (entry.get<std::string>() != "garage" && entry.get<std::string>() != "start")) {
        return fail("a kept replay's entry must be garage or start");
    }
    facts.fadedIn = entry.get<std::string>() == "garage";
    BattleResult& r = facts.result;
    r.tank = tank.get<int>();
    r.difficulty = difficulty.get<std::string>();
    const nlohmann::json& won = member(result, "won");
    const nlohmann::json& seconds = member(result, "time");
    const nlohmann::json& kills = member(result, "kills");
    const nlohmann::json& gold = member(result, "gold");
    const nlohmann::json& hp = member(result, "hpLeft");
    const nlohmann::json& maxHp = member(result, "maxHp");
    if (!won.is_boolean() || !seconds.is_number() || !kills.is_number_integer() || !gold.is_number_integer() ||
        !hp.is_number() || !maxHp.is_number()) {
        return fail("the result must give won, time, kills, gold, hpLeft and maxHp");
    }
    r.won = won.get<bool>();
    r.seconds = seconds.get<float>();
    r.kills = kills.get<int>();
    r.gold = gold.get<int>();
    r.hpLeft = hp.get<float>();
    r.maxHp = maxHp.get<float>();
    return facts;
}

} // namespace

// The ordered JSON type keeps keys in the order they are added, so the order of the statements
// here is the order in the file.
nlohmann::ordered_json recordingToJson(const Recording& r)
{
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const TouchInput& e : r.events) {
        // Position gives each value its meaning: finger 0 going down at (100, 200) before frame
        // 120 becomes [120,"began",0,100.0,200.0].
        events.push_back({e.frame, phaseName(e.phase), e.id, e.point.x, e.point.y});
    }
    // Stays null in the file when no battle was chosen, which the reader takes as none.
    nlohmann::ordered_json battle = nullptr;
    if (r.battle) {
        battle = {r.battle->map, r.battle->level};
    }
    nlohmann::ordered_json j{{"version", Recording::kVersion}};
    if (r.facts) {
        const BattleResult& b = r.facts->result;
        j["gameVersion"] = r.facts->gameVersion;
        j["tank"] = b.tank;
        j["difficulty"] = b.difficulty;
        j["date"] = r.facts->date;
        j["entry"] = r.facts->fadedIn ? "garage" : "start";
        // The stars are for whoever lists the file; reading works them out again.
        j["result"] = {{"won", b.won}, {"stars", b.stars()}, {"time", b.seconds}, {"kills", b.kills}, {"gold", b.gold}, {"hpLeft", b.hpLeft}, {"maxHp", b.maxHp}};
    }
    j["seed"] = r.seed;
    j["battle"] = battle;
    // With facts, the key already holds the result's difficulty and must not be overwritten.
    // Without them Normal is left out, and the reader falls back to it.
    if (!r.facts && r.difficulty != Difficulty::Normal) {
        j["difficulty"] = difficultyName(r.difficulty);
    }
    if (r.practice) {
        j["practice"] = true;
    }
    j["lang"] = r.language == eng::LanguageType::English ? "en" : "zh";
    j["savedRecord"] = toHex(r.savedRecord);
    j["frames"] = r.frames;
    j["endHash"] = r.endHash;
    j["events"] = events;
    return j;
}

// Checks stop at the first failure, and the partly filled recording is dropped. Missing
// difficulty, practice, language, saved record, end hash and events get defaults; version, seed
// and frame count are required.
std::optional<Recording> recordingFromJson(const nlohmann::json& j, std::string& error)
{
    const auto fail = [&error](const std::string& why) -> std::optional<Recording> {
        error = why;
        return std::nullopt;
    };
    if (!j.is_object() || !member(j, "version").is_number_integer() ||
        member(j, "version").get<std::int64_t>() != Recording::kVersion) {
        return fail("not a version " + std::to_string(Recording::kVersion) + " recording");
    }
    Recording r;
    std::string factsError;
    r.facts = factsFromJson(j, factsError);
    // Null facts alone are no failure, as a plain recording has none; only a reason in the text
    // is.
    if (!factsError.empty()) {
        return fail(factsError);
    }
    const auto& seed = member(j, "seed");
    const auto& frames = member(j, "frames");
    // Negative numbers are not unsigned and fail here, as does a run of zero frames.
    if (!seed.is_number_unsigned() || !frames.is_number_unsigned() || frames.get<std::uint64_t>() == 0) {
        return fail("the seed and the frame count must be whole numbers");
    }
    // The limit works out to 60 * 60 * 60 * 4 = 864,000 frames; exactly that many still passes.
    if (frames.get<std::uint64_t>() > kMaxFrames) {
        return fail("the frame count " + std::to_string(frames.get<std::uint64_t>()) + " is beyond the " +
                    std::to_string(kMaxFrames) + " a recording may hold");
    }
    r.seed = seed.get<std::uint64_t>();
    r.frames = frames.get<std::uint64_t>();
    const auto& battle = member(j, "battle");
    if (!battle.is_null()) {
        if (!battle.is_array() || battle.size() != 2 || !battle[0].is_number_integer() ||
            !battle[1].is_number_integer()) {
            return fail("the battle must be [map, level]");
        }
        const int map = battle[0].get<int>();
        const int level = battle[1].get<int>();
        if (map < 1 || map > kMaps || level < 1 || level > kLevels) {
            return fail("the battle must be a map 1-3 and a level 1-6");
        }
        r.battle = BattleChoice{map, level};
    }
    // The file holds map and level only once, under "battle", so the result gets its copy here,
    // after their ranges have been checked.
    if (r.facts) {
        if (!r.battle) {
            return fail("a kept replay needs its battle");
        }
        r.facts->result.map = r.battle->map;
        r.facts->result.level = r.battle->level;
    }
    const auto& difficulty = member(j, "difficulty");
    const std::optional<Difficulty> named =
        difficulty.is_string() ? difficultyFromName(difficulty.get<std::string>()) : std::nullopt;
    // A wrong type and an unknown name both leave `named` empty, so one test refuses both while an
    // absent field passes.
    if (!difficulty.is_null() && !named) {
        return fail("the difficulty must be easy, normal or hard");
    }
    r.difficulty = named.value_or(Difficulty::Normal);
    const auto& practice = member(j, "practice");
    if (!practice.is_null() && !practice.is_boolean()) {
        return fail("practice must be true or false");
    }
    r.practice = practice.is_boolean() && practice.get<bool>();
    const auto& langField = member(j, "lang");
    if (!langField.is_null() && !langField.is_string()) {
        return fail("the language must be en or zh");
    }
    const std::string lang = langField.is_string() ? langField.get<std::string>() : "en";
    if (lang != "en" && lang != "zh") {
        return fail("the language must be en or zh");
    }
    r.language = lang == "en" ? eng::LanguageType::English : eng::LanguageType::Chinese;
    const auto& savedField = member(j, "savedRecord");
    // An absent record becomes an empty list, text is decoded, and any other type becomes nullopt,
    // so it is refused together with bad hex.
    std::optional<std::vector<std::uint8_t>> saved =
        savedField.is_null() ? std::vector<std::uint8_t>()
                             : (savedField.is_string() ? fromHex(savedField.get<std::string>()) : std::nullopt);
    if (!saved) {
        return fail("the saved record is not hex digits");
    }
    r.savedRecord = std::move(*saved);
    const auto& hash = member(j, "endHash");
    if (!hash.is_null() && !hash.is_string()) {
        return fail("the end hash must be text");
    }
    r.endHash = hash.is_string() ? hash.get<std::string>() : std::string();
    // Static, so the reference below stays valid when the file has no events.
    static const nlohmann::json kNoEvents = nlohmann::json::array();
    const auto& events = member(j, "events").is_null() ? kNoEvents : member(j, "events");
    if (!events.is_array()) {
        return fail("the events must be a list");
    }
    for (const auto& e : events) {
        std::optional<TouchInput> input = eventFromJson(e, r.frames);
        // Several events may share a frame, but none may go back: frames 5, 5, 7 pass, while 5, 7,
        // 6 fail at event 2, counted from zero.
        if (!input || (!r.events.empty() && input->frame < r.events.back().frame)) {
            return fail("event " + std::to_string(r.events.size()) + " is not [frame, phase, id, x, y] in order (a key phase with a known key number)");
        }
        r.events.push_back(*input);
    }
    return r;
}

// Prints everything but the events with normal indentation, then cuts the closing brace off and
// writes the event list by hand. The result must remain valid JSON, since loadRecording parses it.
std::string recordingText(const Recording& recording)
{
    // One event a line keeps the file small and its differences readable.
    nlohmann::ordered_json j = recordingToJson(recording);
    nlohmann::ordered_json events = std::move(j["events"]);
    j.erase("events");
    std::string text = j.dump(2);
    text.pop_back(); // the closing brace
    // Removes the line break before the brace, so that the comma added next directly follows the
    // last value.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    text += ",\n  \"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The separator goes before each event and not after it, so no comma trails the last one,
        // which JSON forbids.
        text += (i == 0 ? "\n    " : ",\n    ") + events[i].dump();
    }
    // An empty list closes on its own line as "events": [].
    text += events.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

// An existing file at the path is replaced.
bool saveRecording(const Recording& recording, const std::string& path, std::string& error)
{
    return eng::SafeFile::write(path, recordingText(recording), eng::SafeFile::Existing::Replace, error);
}

std::optional<Recording> loadRecording(const std::string& path, std::string& error)
{
    const eng::SafeFile::Content file = eng::SafeFile::read(path, kMaxFileBytes);
    if (!file.ok()) {
        error = file.status == eng::SafeFile::Status::Missing ? "cannot read '" + path + "': it does not exist" : file.error;
        return std::nullopt;
    }
    // The false turns parse exceptions off; broken text comes back as a discarded value, tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(file.bytes, nullptr, false);
    if (j.is_discarded()) {
        error = "'" + path + "' is not JSON";
        return std::nullopt;
    }
    std::optional<Recording> r = recordingFromJson(j, error);
    if (!r) {
        // recordingFromJson knows no path, so the file's name is put in front of its reason here.
        error = "'" + path + "': " + error;
    }
    return r;
}

// Feeds the battle before the record, and that order is part of the hash. The text of the JSON is
// hashed, so a changed key order or number format changes the result even when the values are
// equal. An absent part counts as null.
std::string endStateHash(const nlohmann::ordered_json& report)
{
    std::uint64_t h = 14695981039346656037ull;
    const auto feed = [&h](const std::string& text) {
        for (const char c : text) {
            // Without the cast, a negative char would be sign-extended and flip the upper bits of
            // the hash as well.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    };
    feed(report.value("battle", nlohmann::ordered_json()).dump());
    feed(report.value("record", nlohmann::ordered_json()).dump());
    // Sixteen digits and the terminator; the zero padding keeps the length fixed for small hashes.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

} // namespace app
