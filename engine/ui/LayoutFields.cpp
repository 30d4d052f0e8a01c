/*
 * Reads typed values out of one JSON object for the layout loader. The scalar readers check
 * presence, then type, then convert; the vector, colour and rectangle readers share numbers(),
 * which checks the whole array first. A mismatch goes through wrongType() to the problem list
 * owned by the caller, and the reader returns nothing so that the caller keeps its default.
 * nestingWithin() stands apart from this and measures a whole document.
 */
#include "engine/ui/LayoutFields.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

// Rounds to the nearest whole number, then limits to a byte: 127.5 gives 128, 300 gives 255 and -4
// gives 0.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

} // namespace

void LayoutFields::wrongType(const char* key, const char* expected) const
{
    problem(std::string("field '") + key + "' should be " + expected + "; default kept");
}

std::optional<std::string> LayoutFields::string(const char* key) const
{
    if (!has(key)) {
        return std::nullopt;
    }
    // The has() check must come first, because at() throws on a missing key.
    const auto& v = _object.at(key);
    if (!v.is_string()) {
        wrongType(key, "a string");
        return std::nullopt;
    }
    return v.get<std::string>();
}

std::optional<float> LayoutFields::number(const char* key) const
{
    if (!has(key)) {
        return std::nullopt;
    }
    const auto& v = _object.at(key);
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        wrongType(key, "a number");
        return std::nullopt;
    }
    return v.get<float>();
}

std::optional<int> LayoutFields::integer(const char* key) const
{
    const std::optional<float> v = number(key);
    if (!v) {
        return std::nullopt;
    }
    // The clamp keeps the value inside the range of a 32-bit int, since converting a float beyond
    // it is undefined. The cast drops the fraction: 2.9 gives 2.
    return static_cast<int>(std::clamp(*v, -2.0e9f, 2.0e9f));
}

std::optional<bool> LayoutFields::boolean(const char* key) const
{
    if (!has(key)) {
        return std::nullopt;
    }
    const auto& v = _object.at(key);
    if (!v.is_boolean()) {
        wrongType(key, "true or false");
        return std::nullopt;
    }
    return v.get<bool>();
}

// All or nothing: a wrong count or one bad element rejects the whole field, so callers can index
// up to count - 1 unchecked.
std::optional<std::vector<float>> LayoutFields::numbers(const char* key, std::size_t count, const char* what) const
{
    if (!has(key)) {
        return std::nullopt;
    }
    const auto& v = _object.at(key);
    const bool ok = v.is_array() && v.size() == count &&
                    std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) {
                        return e.is_number() && std::isfinite(e.get<double>());
                    });
    if (!ok) {
        wrongType(key, what);
        return std::nullopt;
    }
    std::vector<float> out;
    for (const auto& e : v) {
        out.push_back(e.get<float>());
    }
    return out;
}

std::optional<Vec2> LayoutFields::vec2(const char* key) const
{
    const auto v = numbers(key, 2, "two numbers");
    if (!v) {
        return std::nullopt;
    }
    return Vec2((*v)[0], (*v)[1]);
}

std::optional<Color3B> LayoutFields::color3(const char* key) const
{
    const auto v = numbers(key, 3, "three numbers 0-255");
    if (!v) {
        return std::nullopt;
    }
    return Color3B(toByte((*v)[0]), toByte((*v)[1]), toByte((*v)[2]));
}

std::optional<Color4B> LayoutFields::color4(const char* key) const
{
    const auto v = numbers(key, 4, "four numbers 0-255");
    if (!v) {
        return std::nullopt;
    }
    return Color4B(toByte((*v)[0]), toByte((*v)[1]), toByte((*v)[2]), toByte((*v)[3]));
}

std::optional<Rect> LayoutFields::rect(const char* key) const
{
    const auto v = numbers(key, 4, "four numbers");
    if (!v) {
        return std::nullopt;
    }
    // The order in the file is x, y, width, height.
    return Rect((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
}

// The pointers lead into the JSON document and are valid only while it lives unchanged. Entries
// that are not objects are reported and left out; the rest keep their order.
std::vector<const nlohmann::json*> LayoutFields::objects(const char* key) const
{
    std::vector<const nlohmann::json*> out;
    if (!has(key)) {
        return out;
    }
    const auto& v = _object.at(key);
    if (!v.is_array()) {
        wrongType(key, "a list of objects");
        return out;
    }
    for (const auto& e : v) {
        if (e.is_object()) {
            out.push_back(&e);
        } else {
            problem(std::string("an entry of '") + key + "' is not an object; skipped");
        }
    }
    return out;
}

bool LayoutFields::nestingWithin(const nlohmann::json& document, std::size_t limit)
{
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&document, 0}};
    while (!pending.empty()) {
        // Copied out of the vector, because pop_back() destroys the entry.
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) {
            continue;
        }
        // The document itself is at depth 0. With a limit of 1, {"a": 1} passes, as the number at
        // depth 1 holds nothing, but {"a": []} fails on the array at depth 1.
        if (depth >= limit) {
            return false;
        }
        for (const nlohmann::json& child : *value) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return true;
}

} // namespace eng::ui
