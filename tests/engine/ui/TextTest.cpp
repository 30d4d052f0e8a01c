/*
 * Checks that text widgets and button titles take their size, scale and place from a bitmap font.
 * The shared font has a line height of 20 and an advance of 10, so expected widths follow from
 * counting characters.
 */
#include "engine/platform/MissingResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace eng;
using namespace eng::ui;

namespace {

class TextTest : public ui_test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        writeFont("fonts/f.fnt", 20, 10);
    }
};

TEST_F(TextTest, BitmapTextSizesItselfToItsString)
{
    Ptr<TextBMFont> text = TextBMFont::create("123", "fonts/f.fnt");
    ASSERT_TRUE(text->getLabel());
    EXPECT_EQ(text->getString(), "123");
    // Three glyphs at 10 points each; after the change below, five make 50.
    EXPECT_FLOAT_EQ(text->getContentSize().width, 30);
    text->setString("12345");
    EXPECT_EQ(text->getLabel()->getString(), "12345");
    EXPECT_FLOAT_EQ(text->getContentSize().width, 50);
    EXPECT_EQ(text->getLabel()->getGlyphCount(), 5u);
}

TEST_F(TextTest, TextScalesGlyphsToItsFontSizeAndTintsThem)
{
    Ptr<Text> text = Text::create("ab", "fonts/f.fnt", 40);
    ASSERT_TRUE(text->getLabel());
    // The scale is the font size over the line height, 40 / 20 = 2, so two glyphs measure 2 x 10 x
    // 2 = 40 points.
    EXPECT_FLOAT_EQ(text->getLabel()->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(text->getContentSize().width, 40);
    text->setTextColor(Color3B(255, 0, 0));
    EXPECT_EQ(text->getLabel()->getDisplayedColor(), Color3B(255, 0, 0));
    // A size of 0 falls back to the font's natural scale, so the text does not vanish.
    text->setFontSize(0);
    EXPECT_FLOAT_EQ(text->getLabel()->getScale(), 1.0f);
}

TEST_F(TextTest, MissingFontsKeepTheStringAndRecordTheName)
{
    Ptr<TextBMFont> text = TextBMFont::create("77", "fonts/none.fnt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getLabel(), nullptr);
    EXPECT_EQ(text->getString(), "77");
    // The widget itself must hold the string, since there is no label to keep it.
    text->setString("78");
    EXPECT_EQ(text->getString(), "78");
    EXPECT_EQ(text->getContentSize(), Size());
    EXPECT_TRUE(MissingResources::contains("fonts/none.fnt"));
}

TEST_F(TextTest, ButtonTitleIsCentredOnTheButton)
{
    writePng("btn.png", 80, 30);
    Ptr<Button> button = Button::create("btn.png");
    button->setTitleFontName("fonts/f.fnt");
    button->setTitleText("ok");
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleText(), "ok");
    // Half of the 80 x 30 picture. The bounding box check below also catches a label placed there
    // by its corner instead of its middle.
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(40, 15));
    EXPECT_EQ(button->getTitleLabel()->getBoundingBox().getMidX(), 40.0f);
}

} // namespace
