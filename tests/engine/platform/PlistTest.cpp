/*
 * Checks the reading of property lists into nested values, from files and directly from text. The
 * fixture makes its writable directory the resource root, so a test writes a plist there and loads
 * it by bare name. Well-formed input must keep its types, loose structure is tolerated, and
 * damaged, wrongly shaped or too deeply nested input gives an empty result. File failures are also
 * recorded by name.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "tests/support/EngineFixture.h"

namespace {

using eng::FileUtils;
using eng::MissingResources;
using eng::Value;

class PlistTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        FileUtils::getInstance()->setResourceRoot(writableDir().string());
    }
    static FileUtils& files() { return *FileUtils::getInstance(); }
};

// Holds one example of each value kind the reader is tested on, with a few awkward ones: an
// integer beyond 32 bits, a string of spaces, an escaped ampersand, and empty elements.
constexpr const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>tank_1_1.png</key>
    <dict>
      <!-- comments are ignored -->
      <key>frame</key><string>{{2,2},{96,48}}</string>
      <key>rotated</key><false/>
      <key>trimmed</key><true/>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>scale</key><real>0.5</real>
    <key>negative</key><integer>-3</integer>
    <key>big</key><integer>4000000000</integer>
    <key>when</key><date>2015-03-01T10:00:00Z</date>
    <key>blob</key><data>
      AAEC
    </data>
    <key>spaces</key><string>  </string>
    <key>escaped</key><string>a &amp; b</string>
    <key>empty</key><string/>
    <key>list</key><array><integer>1</integer><string>two</string><array/><dict/></array>
  </dict>
</dict>
</plist>
)";

TEST_F(PlistTest, readsEveryKindOfValue)
{
    writeTempFile("atlas.plist", kAtlas);
    const eng::ValueMap root = files().getValueMapFromFile("atlas.plist");
    ASSERT_EQ(root.size(), 2u);

    const eng::ValueMap& frame = root.at("frames").asValueMap().at("tank_1_1.png").asValueMap();
    EXPECT_EQ(frame.at("frame"), Value("{{2,2},{96,48}}"));
    EXPECT_EQ(frame.at("rotated"), Value(false));
    EXPECT_EQ(frame.at("trimmed"), Value(true));

    const eng::ValueMap& meta = root.at("metadata").asValueMap();
    struct Case {
        const char* key;
        Value expected;
    };
    // 4000000000 does not fit a signed 32-bit integer, so it becomes a double. Dates and data stay
    // as text; the data loses its surrounding line breaks, while the spaces inside a string are
    // kept.
    const Case table[] = {
        {"format", Value(2)},
        {"scale", Value(0.5)},
        {"negative", Value(-3)},
        {"big", Value(4000000000.0)},
        {"when", Value("2015-03-01T10:00:00Z")},
        {"blob", Value("AAEC")},
        {"spaces", Value("  ")},
        {"escaped", Value("a & b")},
        {"empty", Value("")},
        {"list", Value(eng::ValueVector{Value(1), Value("two"), Value(eng::ValueVector{}), Value(eng::ValueMap{})})},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.key);
        // Stops here if the key is absent, since at() would otherwise throw.
        ASSERT_TRUE(meta.contains(c.key));
        EXPECT_EQ(meta.at(c.key), c.expected);
    }
    EXPECT_TRUE(MissingResources::names().empty());
}

TEST_F(PlistTest, damagedOrWrongShapedListsGiveEmptyResultsAndAreRecorded)
{
    struct Case {
        const char* file;
        const char* text;
    };
    // The cut list has a complete entry before the break, yet nothing of it may be returned. The
    // array list is well formed but has the wrong top-level type for a map.
    const Case table[] = {
        {"cut.plist", "<plist><dict><key>a</key><integer>1</integer>"},
        {"garbage.plist", "\x89PNG not xml at all"},
        {"empty.plist", ""},
        {"array.plist", "<plist><array><integer>1</integer></array></plist>"},
        {"nothing.plist", "<plist version=\"1.0\"></plist>"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.file);
        writeTempFile(c.file, c.text);
        EXPECT_TRUE(files().getValueMapFromFile(c.file).empty());
        EXPECT_TRUE(MissingResources::contains(c.file));
    }
    EXPECT_TRUE(FileUtils::getValueMapFromData("<dict><key>").empty());
}

TEST_F(PlistTest, toleratesLooseStructure)
{
    // No <plist> wrapper, a key without a value, a value without a key, a repeated key,
    // and an unknown element.
    const eng::ValueMap map = FileUtils::getValueMapFromData(
        "<dict><key>a</key><integer>1</integer><string>orphan</string><key>a</key><integer>2</integer>"
        "<key>odd</key><thing/><key>dangling</key></dict>");
    EXPECT_EQ(map, (eng::ValueMap{{"a", Value(2)}, {"odd", Value()}}));
}

TEST_F(PlistTest, readsTopLevelArrays)
{
    writeTempFile("list.plist", "<plist><array><real>1.5</real><true/></array></plist>");
    EXPECT_EQ(files().getValueVectorFromFile("list.plist"), (eng::ValueVector{Value(1.5), Value(true)}));
    EXPECT_TRUE(files().getValueVectorFromFile("atlas-missing.plist").empty());
    EXPECT_TRUE(MissingResources::contains("atlas-missing.plist"));
}

TEST_F(PlistTest, deepNestingIsRefusedNotOverflowed)
{
    // The 5000 arrays are properly closed, so the empty result comes from their depth and not from
    // broken markup. Not even the key k may survive.
    std::string deep = "<plist><dict><key>k</key>";
    for (int i = 0; i < 5000; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 5000; ++i) {
        deep += "</array>";
    }
    deep += "</dict></plist>";
    EXPECT_TRUE(FileUtils::getValueMapFromData(deep).empty());
}

} // namespace
