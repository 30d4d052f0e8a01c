#include "engine/platform/NumberText.h"

#include <fast_float/fast_float.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// True when the digits of the text before any exponent are not all zero.
bool hasNonZeroDigit(const char* first, const char* last)
{
    for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p) {
        if (*p >= '1' && *p <= '9') {
            return true;
        }
    }
    return false;
}

template <typename T>
std::from_chars_result readAny(const char* first, const char* last, T& value)
{
    T parsed{};
    const fast_float::from_chars_result r = fast_float::from_chars(first, last, parsed);
    if (r.ec != std::errc()) {
        return {r.ptr, r.ec};
    }
    // The parser rounds overflow to infinity and underflow to zero without a word.
    const bool spelledInfinite = *first == 'i' || *first == 'I' ||
                                 (*first == '-' && first + 1 != last && (first[1] == 'i' || first[1] == 'I'));
    if ((std::isinf(parsed) && !spelledInfinite) || (parsed == T(0) && hasNonZeroDigit(first, r.ptr))) {
        return {r.ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {r.ptr, std::errc()};
}

// Significant digits and decimal exponent of the shortest form that reads back exactly.
struct Decimal {
    std::string digits;
    int exponent = 0; // of the first digit
};

Decimal shortestDecimal(double magnitude)
{
    Decimal d;
    std::array<char, 64> buffer{};
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer.data(), buffer.size(), "%.*e", precision - 1, magnitude);
        // Digits up to the 'e', skipping whatever decimal point the locale prints.
        d.digits.clear();
        const char* p = buffer.data();
        for (; *p != '\0' && *p != 'e'; ++p) {
            if (*p >= '0' && *p <= '9') {
                d.digits.push_back(*p);
            }
        }
        d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
        const std::string canonical = d.digits + "e" + std::to_string(d.exponent - precision + 1);
        double back = 0.0;
        readReal(canonical.data(), canonical.data() + canonical.size(), back);
        if (back == magnitude) {
            break;
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

std::string scientific(const Decimal& d)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    const int e = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) {
        text += '0';
    }
    return text + std::to_string(e);
}

std::string fixed(const Decimal& d, double magnitude)
{
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        // A whole number: its exact digits, which are as short as the padded shortest ones
        // and closer. Printing an integer involves no decimal point, so no locale either.
        std::array<char, 400> buffer{};
        std::snprintf(buffer.data(), buffer.size(), "%.0f", magnitude);
        return buffer.data();
    }
    if (d.exponent >= 0) {
        const auto whole = static_cast<std::size_t>(d.exponent + 1);
        return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
    }
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

} // namespace

std::from_chars_result readReal(const char* first, const char* last, double& value)
{
    return readAny(first, last, value);
}

std::from_chars_result readReal(const char* first, const char* last, float& value)
{
    return readAny(first, last, value);
}

std::string realText(double value)
{
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return sign + "nan";
    }
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0.0) {
        return sign + "0";
    }
    const double magnitude = std::fabs(value);
    const Decimal d = shortestDecimal(magnitude);
    std::string f = fixed(d, magnitude);
    std::string s = scientific(d);
    return sign + (f.size() <= s.size() ? f : s);
}

} // namespace eng
