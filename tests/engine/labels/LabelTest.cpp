/*
 * Checks text drawing from the bytes of a string to the vertices of its glyphs. UTF-8 decoding is
 * tested alone, then labels that cut glyphs from a regular grid, then labels laid out from a
 * bitmap font description. One small font text serves both the parser test and the label tests,
 * which read it from a file, so the expected widths and positions below follow from its numbers.
 */
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "tests/support/ResourceFixture.h"

namespace {

using eng::BMFontConfiguration;
using eng::LabelAtlas;
using eng::LabelBMFont;
using eng::MissingResources;
using eng::TextHAlignment;
using eng::Vec2;
using testing_support::RecordingRenderer;

// Holds '0', '1', a space with an empty rectangle, and U+4EFB (20219). The advances 15, 10, 6 and
// 25, the line height 28 and the kerning of -2 between '0' and '1' are what the layout tests add
// up, so changing one changes their results.
constexpr const char* kFont =
    "info face=\"task\" size=24 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=28 base=22 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"task.png\"\n"
    "chars count=4\n"
    "char id=48 x=0 y=0 width=14 height=20 xoffset=0 yoffset=4 xadvance=15 page=0 chnl=15\n"
    "char id=49 x=16 y=0 width=8 height=20 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
    "char id=20219 x=32 y=0 width=24 height=24 xoffset=0 yoffset=2 xadvance=25 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=48 second=49 amount=-2\n";

TEST(Utf8Test, DecodesCodePointsAndReplacesMalformedBytes)
{
    // Malformed input gives one U+FFFD per byte: the cut sequence e4 bc yields two, and so does c0
    // 80, an overlong form of NUL. The literal after \xff is split because 'a' is a hex digit and
    // would otherwise join the escape.
    const std::vector<std::pair<std::string, std::u32string>> cases{
        {"a0", U"a0"},
        {"\xe4\xbc\xbb", U"\u4f3b"},
        {"\xf0\x9f\x99\x82!", U"\U0001F642!"},
        {"\xff"
         "a",
         U"\uFFFDa"},
        {"\xe4\xbc", U"\uFFFD\uFFFD"},
        {"\xc0\x80", U"\uFFFD\uFFFD"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(eng::utf8ToUtf32(in), out) << in;
    }
}

class LabelTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
        writeFile("fonts/task.fnt", kFont);
        writeFile("fonts/task.png", testing_support::solidPng(64, 32));
        writeFile("digits.png", testing_support::solidPng(50, 40)); // 5 x 2 glyphs of 10 x 20
    }
    // drawTree starts a fresh recording each time, so a test can draw repeatedly and still expect
    // a single call.
    RecordingRenderer recorder;
};

TEST_F(LabelTest, AtlasLabelSizesByCharactersAndPicksGlyphCells)
{
    auto label = LabelAtlas::create("0172", "digits.png", 10, 20, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), eng::Size(40, 20));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setAnchorPoint({0, 0});
    drawTree(*label, recorder);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& v = recorder.calls[0].vertices;
    // Six vertices a glyph, four glyphs. Vertex 12 opens the third glyph at its bottom left corner
    // and vertex 17 closes it at the top right; v grows downwards in the picture, so the bottom
    // has the larger v.
    ASSERT_EQ(v.size(), 24u);
    // Glyph 7 is the third cell of the second row: u from 0.4 to 0.6, v from 0.5 to 1.
    EXPECT_EQ(v[12].position, Vec2(20, 0));
    EXPECT_FLOAT_EQ(v[12].texCoord.x, 0.4f);
    EXPECT_FLOAT_EQ(v[12].texCoord.y, 1.0f);
    EXPECT_FLOAT_EQ(v[17].texCoord.x, 0.6f);
    EXPECT_FLOAT_EQ(v[17].texCoord.y, 0.5f);

    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), eng::Size(50, 20));
    // 'A' is 17 places after '0' but the picture has 10 cells. It still takes 10 points of width,
    // yet adds no triangles, which leaves the two of the '9'.
    label->setString("9A"); // 'A' is past the picture: a blank cell
    EXPECT_EQ(label->getContentSize(), eng::Size(20, 20));
    drawTree(*label, recorder);
    EXPECT_EQ(recorder.triangles(), 2u);

    EXPECT_FALSE(LabelAtlas::create("1", "none.png", 10, 20, '0'));
    EXPECT_TRUE(MissingResources::contains("none.png"));
    EXPECT_FALSE(LabelAtlas::create("1", "digits.png", 0, 20, '0'));
}

TEST_F(LabelTest, FontParsesGlyphsKerningAndPage)
{
    const auto data = BMFontConfiguration::parse(kFont);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->lineHeight, 28);
    EXPECT_EQ(data->pageFile, "task.png");
    ASSERT_EQ(data->glyphs.size(), 4u);
    EXPECT_EQ(data->glyphs.at(20219).rect, eng::Rect(32, 0, 24, 24));
    EXPECT_EQ(data->glyphs.at(49).xOffset, 1);
    EXPECT_EQ(data->kernings.at({48, 49}), -2);
    EXPECT_FALSE(BMFontConfiguration::parse("char id=48 x=0\n"));
    EXPECT_FALSE(BMFontConfiguration::parse(""));
}

TEST_F(LabelTest, BitmapLabelLaysOutUtf8TextAndSkipsMissingCharacters)
{
    auto label = LabelBMFont::create("0\xe4\xbb\xbb"
                                     "1",
                                     "fonts/task.fnt");
    ASSERT_TRUE(label);
    // 15 + 25 + 10 advances, one line of 28.
    EXPECT_EQ(label->getContentSize(), eng::Size(50, 28));
    EXPECT_EQ(label->getGlyphCount(), 3u);

    label->setString("01"); // kerning pulls the 1 two points left
    // 15 - 2 + 10 = 23: the kerning shortens the line as well as moving the glyph.
    EXPECT_EQ(label->getContentSize(), eng::Size(23, 28));
    label->setAnchorPoint({0, 0});
    drawTree(*label, recorder);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& v = recorder.calls[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].position, Vec2(0, 4));  // 28 - 4 - 20
    EXPECT_EQ(v[6].position, Vec2(14, 4)); // pen 13 + xoffset 1

    label->setString("0x0 0\n1"); // 'x' is not in the font
    EXPECT_TRUE(MissingResources::contains("fonts/task.fnt U+0078"));
    EXPECT_EQ(label->getGlyphCount(), 4u);
    // The first line is 15 + 15 + 6 + 15 = 51, with nothing added for 'x', and two lines of 28
    // make 56. The space advances the pen but has no picture, so the glyph count is 4.
    EXPECT_EQ(label->getContentSize(), eng::Size(51, 56));
}

TEST_F(LabelTest, BitmapLabelAlignsLinesWithinItsWidth)
{
    auto label = LabelBMFont::create("0", "fonts/task.fnt", 100, TextHAlignment::Right);
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    EXPECT_EQ(label->getContentSize().width, 100);
    // The '0' advances 15 in a width of 100, leaving 85 to share out: none of it, half or all goes
    // to the left of the line.
    const std::vector<std::pair<TextHAlignment, float>> cases{
        {TextHAlignment::Left, 0}, {TextHAlignment::Center, 42.5f}, {TextHAlignment::Right, 85}};
    for (const auto& [alignment, x] : cases) {
        label->setAlignment(alignment);
        drawTree(*label, recorder);
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_FLOAT_EQ(recorder.calls[0].vertices[0].position.x, x);
    }
}

TEST_F(LabelTest, MissingOrDamagedFontsGiveNull)
{
    writeFile("fonts/bad.fnt", "this is not a font");
    // The search skips the face name, which lacks the .png ending, so the page line is what
    // changes. The font itself still parses, but its picture does not exist.
    writeFile("fonts/nopage.fnt", std::string(kFont).replace(std::string(kFont).find("task.png"), 8, "gone.png"));
    for (const std::string name : {"fonts/none.fnt", "fonts/bad.fnt"}) {
        EXPECT_FALSE(LabelBMFont::create("0", name)) << name;
        EXPECT_TRUE(MissingResources::contains(name)) << name;
    }
    EXPECT_FALSE(LabelBMFont::create("0", "fonts/nopage.fnt"));
    auto label = LabelBMFont::create("0", "fonts/task.fnt");
    // A failed change of font must leave the label with its old font and glyph.
    EXPECT_FALSE(label->setFntFile("fonts/none.fnt"));
    EXPECT_EQ(label->getGlyphCount(), 1u);
}

} // namespace
