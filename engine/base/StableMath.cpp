#include "engine/base/StableMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace eng::math {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three pieces of 33 bits, so k * piece is exact for the k a game ever meets.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
// ln 2 in two pieces, the first with trailing zero bits.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547572737e-01;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr double factorial(int n) { return n <= 1 ? 1.0 : n * factorial(n - 1); }

// Taylor coefficients (-1)^i / (2i+1)! and (-1)^i / (2i)!; on |r| <= pi/4 the first term left
// out is below 1e-19.
template <int Odd>
constexpr std::array<double, 9> alternatingInverseFactorials()
{
    std::array<double, 9> c{};
    for (int i = 0; i < 9; ++i) {
        c[static_cast<std::size_t>(i)] = (i % 2 == 0 ? 1.0 : -1.0) / factorial(2 * i + Odd);
    }
    return c;
}
constexpr auto kSinTerms = alternatingInverseFactorials<1>();
constexpr auto kCosTerms = alternatingInverseFactorials<0>();

// Sum of c[i] * z^i, highest power first, in a fixed order.
template <std::size_t N>
double horner(const std::array<double, N>& c, double z)
{
    double sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) {
        sum = sum * z + c[i];
    }
    return sum;
}

double sinNear(double r) { return r * horner(kSinTerms, r * r); }
double cosNear(double r) { return horner(kCosTerms, r * r); }

// x = k * pi/2 + r with |r| <= pi/4 and the quarter k mod 4.
struct Reduced {
    double r;
    int quarter;
};

Reduced reduce(double x)
{
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    double q = std::fmod(k, 4.0);
    if (q < 0.0) {
        q += 4.0;
    }
    return {r, static_cast<int>(q)};
}

// atan on [0, 1]: three halvings of the angle, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))),
// leave |u| < 0.1, where nine terms of the series are enough.
double atanUnit(double t)
{
    double u = t;
    for (int i = 0; i < 3; ++i) {
        u = u / (1.0 + std::sqrt(1.0 + u * u));
    }
    const double z = u * u;
    double sum = 1.0 / 17.0;
    for (int n = 7; n >= 0; --n) {
        sum = sum * -z + 1.0 / (2 * n + 1);
    }
    return 8.0 * (u * sum);
}

} // namespace

double sin(double x)
{
    if (!std::isfinite(x)) {
        return kNaN;
    }
    const Reduced red = reduce(x);
    switch (red.quarter) {
    case 0:
        return sinNear(red.r);
    case 1:
        return cosNear(red.r);
    case 2:
        return -sinNear(red.r);
    default:
        return -cosNear(red.r);
    }
}

double cos(double x)
{
    if (!std::isfinite(x)) {
        return kNaN;
    }
    const Reduced red = reduce(x);
    switch (red.quarter) {
    case 0:
        return cosNear(red.r);
    case 1:
        return -sinNear(red.r);
    case 2:
        return -cosNear(red.r);
    default:
        return sinNear(red.r);
    }
}

double atan(double x)
{
    if (std::isnan(x)) {
        return x;
    }
    const double t = std::fabs(x);
    const double a = t > 1.0 ? kHalfPi - atanUnit(1.0 / t) : atanUnit(t);
    return std::copysign(a, x);
}

double atan2(double y, double x)
{
    if (std::isnan(x) || std::isnan(y)) {
        return kNaN;
    }
    const bool leftHalf = std::signbit(x);
    if (y == 0.0) {
        return leftHalf ? std::copysign(kPi, y) : y;
    }
    if (x == 0.0) {
        return std::copysign(kHalfPi, y);
    }
    if (std::isinf(x)) {
        const double a = std::isinf(y) ? (leftHalf ? 3.0 * kPi / 4.0 : kPi / 4.0) : (leftHalf ? kPi : 0.0);
        return std::copysign(a, y);
    }
    if (std::isinf(y)) {
        return std::copysign(kHalfPi, y);
    }
    const double a = atan(std::fabs(y / x));
    return std::copysign(leftHalf ? kPi - a : a, y);
}

double exp(double x)
{
    if (std::isnan(x)) {
        return x;
    }
    if (x > 709.8) {
        return kInf;
    }
    if (x < -745.2) {
        return 0.0;
    }
    // x = k ln2 + r, |r| <= ln2 / 2; fifteen terms of the series reach double precision there.
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    double sum = 1.0 / factorial(15);
    for (int n = 14; n >= 0; --n) {
        sum = sum * r + 1.0 / factorial(n);
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double log(double x)
{
    if (std::isnan(x) || x < 0.0) {
        return kNaN;
    }
    if (x == 0.0) {
        return -kInf;
    }
    if (std::isinf(x)) {
        return x;
    }
    // x = m 2^e with m in [sqrt(1/2), sqrt(2)); log m = 2 atanh(s), s = (m-1)/(m+1), |s| < 0.172.
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double sum = 1.0 / 23.0;
    for (int n = 10; n >= 0; --n) {
        sum = sum * z + 1.0 / (2 * n + 1);
    }
    return e * kLn2Hi + (2.0 * s * sum + e * kLn2Lo);
}

double pow(double x, double y)
{
    if (y == 0.0 || x == 1.0) {
        return 1.0;
    }
    if (std::isnan(x) || std::isnan(y)) {
        return kNaN;
    }
    if (x < 0.0) {
        // Only whole powers of a negative number are real.
        if (std::floor(y) != y) {
            return kNaN;
        }
        const double magnitude = pow(-x, y);
        return std::fmod(y, 2.0) != 0.0 ? -magnitude : magnitude;
    }
    if (x == 0.0) {
        return y > 0.0 ? 0.0 : kInf;
    }
    return exp(y * log(x));
}

} // namespace eng::math
