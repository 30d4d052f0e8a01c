#include "engine/ui/TextBMFont.h"

namespace eng::ui {

void TextBMFont::rebuildLabel()
{
    if (_label) {
        _label->removeFromParent();
        _label = nullptr;
    }
    // A missing or damaged font is recorded by the label and leaves the text empty.
    if (!_fontFile.empty()) {
        _label = LabelBMFont::create(_text, _fontFile);
    }
    if (_label) {
        _label->setAnchorPoint(Vec2(0.0f, 0.0f));
        _label->setScale(_labelScale);
        addChild(_label);
    }
    fitToLabel();
}

void TextBMFont::refreshText()
{
    if (_label) {
        _label->setString(_text);
    }
    fitToLabel();
}

float TextBMFont::fontLineHeight() const
{
    return _label && _label->getFont() ? _label->getFont()->getData().lineHeight : 0.0f;
}

} // namespace eng::ui
