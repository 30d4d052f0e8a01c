/*
 * Builds manifest texts from a few entries, damages them in several ways and checks which problem
 * the parser reports. One helper joins the entry lines and closes them with a line made from their
 * count and text; the test then cuts or edits that string and feeds each variant to the parser.
 * Nothing touches the disk.
 */
#include "engine/platform/AssetManifest.h"

#include <gtest/gtest.h>

namespace {

using eng::AssetManifest;
using Problem = AssetManifest::Problem;

// The closing line is computed from the finished entry text, so it can only be added once the loop
// is done.
std::string manifestOf(const std::vector<AssetManifest::Entry>& entries)
{
    std::string text;
    for (const AssetManifest::Entry& e : entries) {
        text += AssetManifest::line(e);
    }
    return text + AssetManifest::endLine(entries.size(), text);
}

// The closing line tells a whole manifest from one that was cut, emptied or altered.
TEST(AssetManifest, TheClosingLineTellsAWholeManifestFromACutOrAlteredOne)
{
    const std::string whole = manifestOf({{"a.png", 10, 0x1234}, {"en/b.plist", 7, 0xabcdef0123456789}});
    const std::string entries = whole.substr(0, whole.find("#end"));
    std::string altered = whole;
    // Turns the size 10 into 90. The length and line count stay the same, so only a check of the
    // content can notice.
    altered[altered.find("10")] = '9';
    const std::vector<std::tuple<const char*, std::string, Problem>> cases{
        {"whole", whole, Problem::None},
        {"empty", "", Problem::Empty},
        {"no closing line", entries, Problem::Cut},
        {"cut inside the closing line", whole.substr(0, whole.size() - 3), Problem::Cut},
        {"cut to half", whole.substr(0, whole.size() / 2), Problem::Cut},
        {"a size altered", altered, Problem::Damaged},
        {"a line dropped", whole.substr(whole.find('\n') + 1), Problem::Damaged},
        {"another count", entries + AssetManifest::endLine(3, entries), Problem::Damaged},
        {"a line that is no entry", "junk\n" + AssetManifest::endLine(1, "junk\n"), Problem::Damaged},
        {"a closing line alone", AssetManifest::endLine(0, ""), Problem::None},
    };
    for (const auto& [name, text, problem] : cases) {
        SCOPED_TRACE(name);
        const AssetManifest::Parsed parsed = AssetManifest::parse(text);
        EXPECT_EQ(parsed.problem, problem) << parsed.error;
        EXPECT_EQ(parsed.error.empty(), problem == Problem::None);
    }
    const AssetManifest::Parsed parsed = AssetManifest::parse(whole);
    ASSERT_EQ(parsed.entries.size(), 2u);
    EXPECT_EQ(parsed.entries[1].path, "en/b.plist");
    // This hash has its top bit set, so it would not survive being read as a signed 64-bit number.
    EXPECT_EQ(parsed.entries[1].hash, 0xabcdef0123456789u);
}

} // namespace
