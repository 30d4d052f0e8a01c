/*
 * Implements two text widgets: one drawn with a bitmap font at a free scale, and Text, which
 * derives that scale from a font size. Setting a font or size on Text leads through
 * applyFontSize() and setLabelScale() to fitToLabel(), which makes the widget as large as the
 * scaled label.
 */
#include "engine/ui/TextBMFont.h"

namespace eng::ui {

Ptr<TextBMFont> TextBMFont::create() { return createWithInit<TextBMFont>(); }

Ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fontFile)
{
    Ptr<TextBMFont> label = create();
    label->setFntFile(fontFile);
    label->setString(text);
    return label;
}

bool TextBMFont::init()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return Widget::init();
}

void TextBMFont::setString(const std::string& text)
{
    _text = text;
    refreshText();
}

void TextBMFont::setFntFile(const std::string& fontFile)
{
    _fontFile = fontFile;
    rebuildLabel();
}

void TextBMFont::setLabelScale(float scale)
{
    _labelScale = scale;
    if (_label) {
        _label->setScale(scale);
    }
    // Runs even without a label; the scale is kept and the size becomes zero.
    fitToLabel();
}

void TextBMFont::fitToLabel()
{
    if (!_label) {
        setContentSize(Size());
        return;
    }
    const Size size = _label->getContentSize();
    // The label's content size leaves out its scale, so it is multiplied in here.
    setContentSize(Size(size.width * _labelScale, size.height * _labelScale));
}

// ------------------------------------------------------------------ Text

Ptr<Text> Text::create() { return createWithInit<Text>(); }

Ptr<Text> Text::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    Ptr<Text> label = create();
    label->setFontName(fontFile.empty() ? std::string(kDefaultFont) : fontFile);
    label->setFontSize(fontSize);
    label->setString(text);
    return label;
}

bool Text::init() { return TextBMFont::init(); }

void Text::setFontName(const std::string& fontFile)
{
    setFntFile(fontFile);
    // A new font may have another line height, so the scale is worked out again.
    applyFontSize();
}

void Text::setFontSize(float size)
{
    _fontSize = size;
    applyFontSize();
}

void Text::applyFontSize()
{
    const float lineHeight = fontLineHeight();
    // Size 48 with a line height of 32 gives 1.5. Without a positive size and line height the
    // scale is 1, which also avoids dividing by zero.
    setLabelScale(_fontSize > 0.0f && lineHeight > 0.0f ? _fontSize / lineHeight : 1.0f);
}

} // namespace eng::ui
