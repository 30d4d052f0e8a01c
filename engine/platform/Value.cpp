/*
 * Stores one property-list value in a variant and converts it on request. Each scalar reader
 * switches on the stored type and falls back to a neutral value for kinds it cannot convert. Text
 * becomes a number, and a double becomes text, through the NumberText functions, so the locale
 * plays no part. The container readers return references instead of copies.
 */
#include "engine/platform/Value.h"

#include "engine/platform/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Leading blanks and a '+' are accepted; anything that is not a number reads as 0.
double parseNumber(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r')) {
        ++first;
    }
    if (first != last && *first == '+') {
        ++first;
    }
    double result = 0.0;
    const auto [ptr, ec] = readReal(first, last, result);
    // Only the start has to be a number: "12px" gives 12. Text out of range, such as "1e999", sets
    // an error and gives 0.
    if (ec != std::errc() || ptr == first) {
        return 0.0;
    }
    return result;
}

// Truncates toward zero and clamps, so NaN and huge values never reach an undefined cast.
int clampToInt(double v)
{
    if (std::isnan(v)) {
        return 0;
    }
    // Both int limits are exact as doubles, so the comparisons are too: 2.9 gives 2, -2.9 gives -2
    // and 3e9 gives 2147483647.
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v <= lo) {
        return std::numeric_limits<int>::min();
    }
    if (v >= hi) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

} // namespace

Value::Value(bool v) : _v(v) {}
Value::Value(int v) : _v(v) {}
// Widening is exact but shows in the text: 0.1f is written as 0.10000000149011612.
Value::Value(float v) : _v(static_cast<double>(v)) {}
Value::Value(double v) : _v(v) {}
// Without this overload a string literal would convert to bool. A null pointer becomes an empty
// String, not a Null.
Value::Value(const char* v) : _v(std::string(v != nullptr ? v : "")) {}
Value::Value(std::string v) : _v(std::move(v)) {}
Value::Value(ValueVector v) : _v(std::move(v)) {}
Value::Value(ValueMap v) : _v(std::move(v)) {}

Value::Type Value::getType() const
{
    // Must list the types in the order of the variant's alternatives, since the index picks the
    // entry.
    constexpr std::array<Type, 7> types{Type::Null, Type::Bool, Type::Int, Type::Double,
                                        Type::String, Type::Vector, Type::Map};
    return types[_v.index()];
}

bool Value::asBool() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(_v);
    case Type::Int:
        return std::get<int>(_v) != 0;
    case Type::Double:
        return std::get<double>(_v) != 0.0;
    case Type::String: {
        const std::string& s = std::get<std::string>(_v);
        // Compares the text without parsing it, so "0.0" and "False" are true.
        return !s.empty() && s != "0" && s != "false";
    }
    default:
        return false;
    }
}

int Value::asInt() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(_v) ? 1 : 0;
    case Type::Int:
        return std::get<int>(_v);
    case Type::Double:
        return clampToInt(std::get<double>(_v));
    case Type::String:
        return clampToInt(parseNumber(std::get<std::string>(_v)));
    default:
        return 0;
    }
}

float Value::asFloat() const
{
    // Saturated: a double beyond float has no float value to convert to.
    constexpr double kMax = std::numeric_limits<float>::max();
    const double v = asDouble();
    // NaN and infinities skip the clamp and stay what they are; 1e300 becomes the largest float.
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, -kMax, kMax)) : static_cast<float>(v);
}

double Value::asDouble() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(_v) ? 1.0 : 0.0;
    case Type::Int:
        return std::get<int>(_v);
    case Type::Double:
        return std::get<double>(_v);
    case Type::String:
        return parseNumber(std::get<std::string>(_v));
    default:
        return 0.0;
    }
}

std::string Value::asString() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(_v) ? "true" : "false";
    case Type::Int:
        return std::to_string(std::get<int>(_v));
    case Type::Double:
        return realText(std::get<double>(_v));
    case Type::String:
        return std::get<std::string>(_v);
    default:
        return {};
    }
}

const ValueVector& Value::asValueVector() const
{
    // Shared by all values of another kind, so a reference can always be returned. A reference to
    // real contents lasts only while this value lives unchanged.
    static const ValueVector empty;
    const auto* v = std::get_if<ValueVector>(&_v);
    return v != nullptr ? *v : empty;
}

const ValueMap& Value::asValueMap() const
{
    static const ValueMap empty;
    const auto* m = std::get_if<ValueMap>(&_v);
    return m != nullptr ? *m : empty;
}

// The kinds must match as well: Int 1 and Double 1.0 differ, and a NaN is unequal even to itself.
bool Value::operator==(const Value& other) const { return _v == other._v; }

} // namespace eng
