/*
 * Converts a recorded run to and from JSON and hashes the end state that a replay is compared
 * with. Saving goes through recordingToJson and then lays out the events by hand; loading parses
 * the text and gives it to recordingFromJson, which refuses the whole recording at the first field
 * that breaks a rule. Phases and key numbers go through the PilotInput functions, so both sides
 * agree on names and ranges. Reasons for a failure come back as text for the caller to print.
 */
#include "app/ReplayFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {

namespace {

// In bytes, not digits: the longest text fromHex accepts is 8192 characters.
constexpr std::size_t kMaxSavedRecord = 4096;
// The error text in recordingFromJson spells out the ranges 1-3 and 1-6, so it has to change along
// with these two limits.
constexpr int kMaps = 3;
constexpr int kLevels = 6;

// Writes the high half of each byte first, so 0x3f becomes "3f". Only lower-case digits are used,
// and fromHex accepts no others.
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

// Empty text gives an empty vector, not null, so a recording made without a saved record still
// loads.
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
    // An odd length would leave half a byte. The size limit is tested before anything is
    // converted, so an oversized text costs no memory here.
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
        // For "3f" this is 3 * 16 + 15 = 63.
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

std::optional<TouchInput> eventFromJson(const nlohmann::json& e, std::uint64_t frames)
{
    // The types are checked before any get(), which would throw on a wrong one, and the size
    // before any index.
    if (!e.is_array() || e.size() != 5 || !e[0].is_number_unsigned() || !e[1].is_string() ||
        !e[2].is_number_integer() || !e[3].is_number() || !e[4].is_number()) {
        return std::nullopt;
    }
    const std::optional<TouchPhase> phase = phaseFromName(e[1].get<std::string>());
    const std::uint64_t frame = e[0].get<std::uint64_t>();
    // Frames count from 0, so in a recording of 100 frames the last one an event may name is 99.
    if (!phase || frame >= frames) {
        return std::nullopt;
    }
    // A finger's id may be any whole number, but a key's must be a known key, since dispatchTouch
    // would drop an unknown one without a word.
    const bool key = *phase == TouchPhase::KeyDown || *phase == TouchPhase::KeyUp;
    if (key && !keyCodeFromNumber(e[2].get<int>())) {
        return std::nullopt;
    }
    return TouchInput{frame, *phase, e[2].get<int>(), {e[3].get<float>(), e[4].get<float>()}};
}

} // namespace

nlohmann::ordered_json recordingToJson(const Recording& r)
{
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const TouchInput& e : r.events) {
        // eventFromJson reads these items by position, so the order here is part of the file
        // format.
        events.push_back({e.frame, phaseName(e.phase), e.id, e.point.x, e.point.y});
    }
    // Stays null when no battle was chosen; reading treats null and a missing field alike.
    nlohmann::ordered_json battle = nullptr;
    if (r.battle) {
        battle = {r.battle->map, r.battle->level};
    }
    return {{"version", Recording::kVersion},
            {"seed", r.seed},
            {"battle", battle},
            {"lang", r.language == eng::LanguageType::English ? "en" : "zh"},
            {"savedRecord", toHex(r.savedRecord)},
            {"frames", r.frames},
            {"endHash", r.endHash},
            {"events", events}};
}

std::optional<Recording> recordingFromJson(const nlohmann::json& j, std::string& error)
{
    const auto fail = [&error](const std::string& why) -> std::optional<Recording> {
        error = why;
        return std::nullopt;
    };
    // The object check comes first because value() throws on anything else. A missing version
    // reads as 0 and is refused.
    if (!j.is_object() || j.value("version", 0) != Recording::kVersion) {
        return fail("not a version " + std::to_string(Recording::kVersion) + " recording");
    }
    Recording r;
    // A missing field becomes null and fails the number test below. Negative numbers fail it too,
    // as the parser does not store them as unsigned.
    const auto& seed = j.value("seed", nlohmann::json());
    const auto& frames = j.value("frames", nlohmann::json());
    if (!seed.is_number_unsigned() || !frames.is_number_unsigned() || frames.get<std::uint64_t>() == 0) {
        return fail("the seed and the frame count must be whole numbers");
    }
    r.seed = seed.get<std::uint64_t>();
    r.frames = frames.get<std::uint64_t>();
    const auto& battle = j.value("battle", nlohmann::json());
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
    const std::string lang = j.value("lang", std::string("en"));
    if (lang != "en" && lang != "zh") {
        return fail("the language must be en or zh");
    }
    r.language = lang == "en" ? eng::LanguageType::English : eng::LanguageType::Chinese;
    std::optional<std::vector<std::uint8_t>> saved = fromHex(j.value("savedRecord", std::string()));
    if (!saved) {
        return fail("the saved record is not hex digits");
    }
    r.savedRecord = std::move(*saved);
    r.endHash = j.value("endHash", std::string());
    const auto& events = j.value("events", nlohmann::json::array());
    if (!events.is_array()) {
        return fail("the events must be a list");
    }
    for (const auto& e : events) {
        std::optional<TouchInput> input = eventFromJson(e, r.frames);
        // Several events may share a frame, but none may go back to an earlier one, because a
        // replay walks the list forward once. The number in the message counts from 0: with three
        // events accepted, the bad one is event 3.
        if (!input || (!r.events.empty() && input->frame < r.events.back().frame)) {
            return fail("event " + std::to_string(r.events.size()) + " is not [frame, phase, id, x, y] in order (a key phase with a known key number)");
        }
        r.events.push_back(*input);
    }
    return r;
}

bool saveRecording(const Recording& recording, const std::string& path, std::string& error)
{
    // A failed open is not tested here: the write below then fails as well, and the check after it
    // reports both.
    std::ofstream out(path, std::ios::binary);
    // One event a line keeps the file small and its differences readable.
    nlohmann::ordered_json j = recordingToJson(recording);
    // Taken out because dump(2) would spread every event over several lines. Events are the last
    // field recordingToJson writes, so adding them back at the end keeps the field order.
    nlohmann::ordered_json events = std::move(j["events"]);
    j.erase("events");
    std::string text = j.dump(2);
    text.pop_back(); // the closing brace
    // The line break before the brace goes too, so the comma can follow the last field directly.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    text += ",\n  \"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The separator goes in front of every event but the first, which avoids a trailing comma
        // that JSON does not allow.
        text += (i == 0 ? "\n    " : ",\n    ") + events[i].dump();
    }
    text += events.empty() ? "]\n}\n" : "\n  ]\n}\n";
    out << text;
    if (!out) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

std::optional<Recording> loadRecording(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad text gives a discarded value to test for.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = "'" + path + "' is not JSON";
        return std::nullopt;
    }
    std::optional<Recording> r = recordingFromJson(j, error);
    if (!r) {
        error = "'" + path + "': " + error;
    }
    return r;
}

// The renderer and the scene stay out of the hash, so a run recorded in a window can match its
// headless replay. A part the report lacks is hashed as null.
std::string endStateHash(const nlohmann::ordered_json& report)
{
    std::uint64_t h = 14695981039346656037ull;
    const auto feed = [&h](const std::string& text) {
        for (const char c : text) {
            // Without the cast a negative char would be widened with its sign and flip the upper
            // bits of the hash as well.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    };
    feed(report.value("battle", nlohmann::ordered_json()).dump());
    feed(report.value("record", nlohmann::ordered_json()).dump());
    // Sixteen digits and the terminating zero. Padding with zeros keeps all hashes the same
    // length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

} // namespace app
