#include "engine/platform/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The desktop library's own from_chars and to_chars are the reference the portable ones
// must equal, so both builds read and write numbers as the desktop always has.
std::string referenceText(double v)
{
    // The shortest text for a double is far below 400 characters, so the buffer cannot run out.
    // to_chars adds no terminator, hence the length taken from r.ptr.
    std::array<char, 400> buffer{};
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), r.ptr);
}

template <typename T>
void expectReadsLikeReference(const std::string& text)
{
    T mine = T(-1);
    T theirs = T(-1);
    const char* first = text.data();
    const char* last = first + text.size();
    const auto a = eng::readReal(first, last, mine);
    const auto b = std::from_chars(first, last, theirs);
    EXPECT_EQ(a.ec, b.ec) << text;
    // Where reading stops matters as much as the value: "2.5x" ends after three characters, and
    // "1e" after one, because an exponent needs digits.
    EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
    if (b.ec == std::errc()) {
        if (std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(mine)) << text;
        } else {
            using Bytes = std::array<unsigned char, sizeof(T)>;
            // Comparing bytes tells -0 from 0, which == would not. NaN is handled apart, as its
            // bits may differ.
            EXPECT_EQ(std::bit_cast<Bytes>(mine), std::bit_cast<Bytes>(theirs)) << text;
        }
    }
}

TEST(NumberTextTest, readsLikeTheStandardLibrary)
{
    const char* table[] = {
        // clang-format off
        "0", "-0", "1", "0.5", ".5", "5.", "1e3", "1E-3", "1e", "1e+", "2.5x", "  1", "+1", "",
        "-", ".", "e5", "inf", "-inf", "infinity", "INF", "nan", "-nan", "nan(123)", "0x1p3",
        "1e400", "-1e400", "1e-400", "0e-400", "0.000e999", "4.9406564584124654e-324",
        "2.2250738585072011e-308", "1.7976931348623157e308", "1.7976931348623159e308",
        "9007199254740993", "0.1000000000000000055511151231257827", "123456789012345678901234567890",
        "3.4028235e38", "3.4028236e38", "1e-46", "1.17549435e-38",
        // clang-format on
    };
    // Reading as both types matters at the limits: 3.4028236e38 is an ordinary double but
    // overflows a float, while 3.4028235e38 rounds to the largest float.
    for (const char* text : table) {
        expectReadsLikeReference<double>(text);
        expectReadsLikeReference<float>(text);
    }
}

TEST(NumberTextTest, writesLikeTheStandardLibrary)
{
    const double table[] = {
        // clang-format off
        0.0, -0.0, 1.0, -2.75, 0.1, 1.0 / 3.0, 100.0, 1e15, 1e16, 1e17, 1e21, 1e22, 1e23, 123456.0,
        1234567.0, 0.001, 0.0001, 1e-5, 1e-7, 5e-324, 2.2250738585072014e-308,
        std::numeric_limits<double>::max(), 9007199254740993.0, 123456789012345680000.0,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::nan(""), 0.3f, 1e-3f, 16777216.0f, 3.4028234663852886e38,
        // clang-format on
        // Just past a power of two, where the gap to the next double below is the smaller.
        std::ldexp(1.0, 60),
        std::ldexp(1.0, -60),
        std::ldexp(1.0, 1000),
        std::ldexp(1.0, -1020),
    };
    for (const double v : table) {
        EXPECT_EQ(eng::realText(v), referenceText(v)) << referenceText(v);
    }
}

// Random bit patterns reach digit counts, exponents and rounding cases no table lists.
TEST(NumberTextTest, randomDoublesWriteAndReadBackLikeTheStandardLibrary)
{
    // A fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 bits(7);
    for (int i = 0; i < 20000; ++i) {
        double v = std::bit_cast<double>(bits());
        // Even rounds use a random float widened to double, whose low mantissa bits are zero.
        if (i % 2 == 0) {
            v = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits())));
        }
        // NaN never equals itself, so it would fail the read-back check; infinities are skipped
        // with it.
        if (!std::isfinite(v)) {
            continue;
        }
        const std::string text = eng::realText(v);
        ASSERT_EQ(text, referenceText(v));
        double back = 0.0;
        eng::readReal(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, v) << text;
    }
}

} // namespace
