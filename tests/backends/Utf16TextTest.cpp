/*
 * Checks the two converters between UTF-8 and UTF-16 against tables of literal strings.
 * Well-formed rows are converted in both directions. Malformed rows go in one direction, because a
 * replacement character cannot be turned back into the broken input.
 */
#include "backends/jni/Utf16Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::jni::utf16ToUtf8;
using eng::jni::utf8ToUtf16;

using namespace std::string_literals;

struct RoundTrip {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

// Text the game really passes: both languages, and what JNI's modified UTF-8 gets wrong
// (NUL, characters outside the BMP).
TEST(Utf16Text, WellFormedTextConvertsBothWaysExactly)
{
    // The s suffix keeps the literal's full length, so the embedded NUL row holds three units; a
    // plain pointer conversion would end the string at the NUL.
    const RoundTrip cases[] = {
        {"empty", "", u""},
        {"ASCII", "you have get:Missile Volley x5", u"you have get:Missile Volley x5"},
        {"Chinese", "获得:导弹齐射 x5", u"获得:导弹齐射 x5"},
        {"two-byte", "é", u"\u00E9"},
        {"outside the BMP", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"s},
        {"the last code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"s},
        {"embedded NUL", "a\0b"s, u"a\0b"s},
        {"mixed path", "/tmp/分享\xF0\x9F\x8E\xAE/data/1.png", u"/tmp/分享\xD83C\xDFAE/data/1.png"s},
    };
    for (const RoundTrip& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.what;
    }
}

// Each bad sequence becomes one U+FFFD per bad byte and the text after it survives.
TEST(Utf16Text, MalformedUtf8BecomesReplacementsAndKeepsTheRest)
{
    // A sequence with the right shape can still be bad by value: C0 AF would decode to a slash, ED
    // A0 80 to U+D800 and F4 90 80 80 to U+110000.
    const RoundTrip cases[] = {
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"cut three-byte sequence at the end", "a\xE8\xB7", u"a\uFFFD\uFFFD"},
        {"lead byte followed by ASCII", "\xE8z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80!", u"\uFFFD\uFFFD\uFFFD!"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"byte never used", "\xFF", u"\uFFFD"},
    };
    for (const RoundTrip& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
    }
}

TEST(Utf16Text, UnpairedSurrogatesBecomeReplacements)
{
    // EF BF BD is U+FFFD in UTF-8. The letter after a lone high surrogate is kept, so that unit
    // must be looked at again, not swallowed.
    const RoundTrip cases[] = {
        {"lone high at the end", "a\xEF\xBF\xBD", u"a\xD83D"s},
        {"lone low", "\xEF\xBF\xBDz", u"\xDE00z"s},
        {"pair in the wrong order", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDE00\xD83D"s},
        {"high then a letter", "\xEF\xBF\xBDz", u"\xD83Dz"s},
    };
    for (const RoundTrip& c : cases) {
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.what;
    }
}

} // namespace
