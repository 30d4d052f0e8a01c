/*
 * Compares the engine's own maths functions with the C library and with known exact results. One
 * test draws many random arguments from bounded ranges and allows errors near the limit of double
 * precision. The other goes through a table of edge cases such as signed zeros, infinities and
 * overflow, then checks that invalid input gives NaN.
 */
#include "engine/base/StableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace {

namespace m = eng::math;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Within a few units in the last place of the C library's result (or of 1e-300 near zero).
void expectClose(double mine, double reference, const char* what, double x, double y = 0.0)
{
    // The allowance grows with the result: for a reference of 100 it is about 4 * 2.2e-16 * 100 =
    // 8.9e-14. The floor keeps it above zero when the reference is exactly 0.
    const double tolerance = 4.0 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(reference), 1e-300);
    EXPECT_NEAR(mine, reference, tolerance) << what << "(" << x << ", " << y << ")";
}

TEST(StableMathTest, agreesWithTheCLibraryToTheLastBitsOverTheRangesAGameUses)
{
    // A fixed seed repeats the same arguments on each run, so a failure can be reproduced.
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> angle(-2000.0, 2000.0);
    std::uniform_real_distribution<double> coordinate(-3000.0, 3000.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> power(0.05, 8.0);
    for (int i = 0; i < 20000; ++i) {
        const double a = angle(rng);
        // Near multiples of pi/2 the result is tiny and only its absolute error is small.
        EXPECT_NEAR(m::sin(a), std::sin(a), 4e-16) << a;
        // Sine and cosine use a fixed allowance, because one scaled to a result close to zero
        // would demand more than the reduction of a large angle can give.
        EXPECT_NEAR(m::cos(a), std::cos(a), 4e-16) << a;
        const double x = coordinate(rng);
        const double y = coordinate(rng);
        expectClose(m::atan2(y, x), std::atan2(y, x), "atan2", y, x);
        const double t = unit(rng);
        const double p = power(rng);
        // The base lies between 0 and 1 and the exponent is positive, so the result stays within 0
        // to 1. The relative allowance of 1e-14 is about eleven times wider than the one in
        // expectClose.
        EXPECT_NEAR(m::pow(t, p), std::pow(t, p), 1e-14 * std::max(std::pow(t, p), 1e-300)) << t << " " << p;
        // Dividing by 10 keeps the argument within 300 of zero, well short of overflow, which
        // starts near 709.
        expectClose(m::exp(x / 10.0), std::exp(x / 10.0), "exp", x / 10.0);
        // The absolute value keeps the argument out of the negative range, where a logarithm is
        // NaN.
        expectClose(m::log(std::fabs(x) + t), std::log(std::fabs(x) + t), "log", std::fabs(x) + t);
    }
}

struct Exact {
    const char* what;
    double got;
    double want;
};

TEST(StableMathTest, specialValuesComeOutExactly)
{
    const double pi = std::numbers::pi;
    // In the atan2 rows the sign of a zero matters: with y at 0 and x negative the result is pi,
    // with y at -0 it is -pi.
    const Exact table[] = {
        {"sin 0", m::sin(0.0), 0.0},
        {"cos 0", m::cos(0.0), 1.0},
        {"atan2 on +x", m::atan2(0.0, 5.0), 0.0},
        {"atan2 on -x", m::atan2(0.0, -5.0), pi},
        {"atan2 of -0 on -x", m::atan2(-0.0, -5.0), -pi},
        {"atan2 of 0, -0", m::atan2(0.0, -0.0), pi},
        {"atan2 on +y", m::atan2(3.0, 0.0), pi / 2},
        {"atan2 on -y", m::atan2(-3.0, 0.0), -pi / 2},
        {"atan2 of the diagonal", m::atan2(1.0, 1.0), pi / 4},
        {"atan2 of the back diagonal", m::atan2(-1.0, -1.0), -3 * pi / 4},
        {"atan2 of infinite x", m::atan2(1.0, kInf), 0.0},
        {"atan2 of infinite -x", m::atan2(1.0, -kInf), pi},
        {"atan2 of infinite y", m::atan2(-kInf, 2.0), -pi / 2},
        {"atan2 of both infinite", m::atan2(kInf, -kInf), 3 * pi / 4},
        {"atan of infinity", m::atan(kInf), pi / 2},
        {"pow of 0", m::pow(0.0, 2.5), 0.0},
        {"pow to 0", m::pow(0.0, 0.0), 1.0},
        {"pow of 1", m::pow(1.0, 1e300), 1.0},
        {"whole power of a negative", m::pow(-2.0, 3.0), -8.0},
        {"even power of a negative", m::pow(-2.0, 2.0), 4.0},
        {"pow of 0 to a negative", m::pow(0.0, -1.0), kInf},
        {"exp overflows", m::exp(1000.0), kInf},
        {"exp underflows", m::exp(-1000.0), 0.0},
        {"log of 0", m::log(0.0), -kInf},
        {"log of 1", m::log(1.0), 0.0},
        {"log of infinity", m::log(kInf), kInf},
    };
    for (const Exact& e : table) {
        // Infinities need an exact comparison: subtracting one from itself gives NaN, which fails
        // a check on distance.
        if (std::isinf(e.want)) {
            EXPECT_EQ(e.got, e.want) << e.what;
        } else {
            EXPECT_NEAR(e.got, e.want, 1e-15 * std::max(1.0, std::fabs(e.want))) << e.what;
        }
        // Zero and minus zero compare equal, so the checks above would let a wrong sign through.
        EXPECT_EQ(std::signbit(e.got), std::signbit(e.want)) << e.what;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN covers two cases here: arguments outside a function's domain, such as the logarithm of
    // -1, and NaN passed in, which must come out again.
    for (const double v : {m::sin(kInf), m::cos(nan), m::atan2(nan, 1.0), m::pow(-2.0, 0.5), m::log(-1.0),
                           m::exp(nan), m::pow(nan, 2.0)}) {
        EXPECT_TRUE(std::isnan(v));
    }
}

} // namespace
