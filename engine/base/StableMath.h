#pragma once

#include <cmath>

namespace eng::math {

// The game's trigonometry, exponentials and powers, computed here from the basic IEEE
// operations alone (which every target rounds the same way) rather than by the C library,
// whose results differ between targets in the last bits: a battle played on two builds
// with the same seed and input must stay the same battle. Accurate to a few units in the
// last place of a double (pow to about 1e-14 of its value); the float overloads round that
// result once.

double sin(double x);
double cos(double x);
double atan(double x);
double atan2(double y, double x);
double exp(double x);
double log(double x);
double pow(double x, double y);

inline float sin(float x) { return static_cast<float>(sin(static_cast<double>(x))); }
inline float cos(float x) { return static_cast<float>(cos(static_cast<double>(x))); }
inline float atan(float x) { return static_cast<float>(atan(static_cast<double>(x))); }
inline float atan2(float y, float x)
{
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float exp(float x) { return static_cast<float>(exp(static_cast<double>(x))); }
inline float log(float x) { return static_cast<float>(log(static_cast<double>(x))); }
inline float pow(float x, float y)
{
    return static_cast<float>(pow(static_cast<double>(x), static_cast<double>(y)));
}

// True when a and b are the same number, -0 and +0 told apart (a cached sine keeps its
// sign); a NaN is never the same, so whatever is cached for it is worked out again.
inline bool sameNumber(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }

} // namespace eng::math
