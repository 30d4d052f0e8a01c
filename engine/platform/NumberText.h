#pragma once

#include <charconv>
#include <string>

namespace eng {

// Number text that reads and writes the same on every build and in every locale: the C++
// libraries of some targets lack the floating-point from_chars and to_chars.

// Reads a real at the start of [first, last) as std::from_chars does in its general format:
// no leading blanks or '+', "inf" and "nan" accepted, the nearest value exactly, and
// result_out_of_range for a finite text too large or too small to be represented.
std::from_chars_result readReal(const char* first, const char* last, double& value);
std::from_chars_result readReal(const char* first, const char* last, float& value);

// The shortest text that reads back as exactly `value`, fixed or scientific, whichever is
// shorter (fixed on a tie), as std::to_chars without a format gives it.
std::string realText(double value);

} // namespace eng
