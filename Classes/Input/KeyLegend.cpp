/*
 * Draws a translucent band with one line of text and parks it on an edge of the screen. init makes
 * both children once, and show then refits the band to the words and picks the edge from the
 * button boxes it is given.
 */
#include "Input/KeyLegend.h"

#include "Systems/GameTexts.h"
#include "Systems/LanguagePath.h"

#include "engine/scene/Director.h"

namespace {

constexpr const char* kFont = "ui/common/task.fnt";
constexpr float kTextScale = 0.55f;
constexpr float kPadding = 10.0f;
constexpr eng::Color4B kBandColour{0, 0, 0, 150};

bool overlaps(const eng::Rect& strip, const std::vector<eng::Rect>& buttons)
{
    for (const eng::Rect& button : buttons) {
        if (strip.intersectsRect(button)) {
            return true;
        }
    }
    return false;
}

} // namespace

eng::Ptr<KeyLegend> KeyLegend::create() { return eng::createWithInit<KeyLegend>(); }

bool KeyLegend::init()
{
    if (!eng::Node::init()) {
        return false;
    }
    setName(kName);
    const float width = eng::Director::kDesignWidth;
    _band = eng::LayerColor::create(kBandColour, width, kHeight);
    _label = eng::LabelBMFont::create("", languagePath + kFont);
    if (!_band || !_label) {
        return false;
    }
    _label->setScale(kTextScale);
    addChild(_band);
    addChild(_label);
    return true;
}

void KeyLegend::show(bool pad, const std::vector<eng::Rect>& buttons)
{
    const GameTexts::Text& words = pad ? GameTexts::kPadLegend : GameTexts::kKeysLegend;
    const std::string text(languagePath == "en/" ? words.en : words.zh);
    // show runs every frame while keys are in use, so the label is only rebuilt when the words
    // change.
    if (text != _text) {
        _text = text;
        _label->setString(text);
    }
    // The label's content size leaves out its scale, so it is applied here: words 400 wide give
    // 400 * 0.55 + 2 * 10 = 240.
    const float width = _label->getContentSize().width * kTextScale + 2.0f * kPadding;
    const float x = (eng::Director::kDesignWidth - width) / 2.0f;
    _band->setContentSize({width, kHeight});
    _band->setPosition({x, 0.0f});
    _label->setPosition({eng::Director::kDesignWidth / 2.0f, kHeight / 2.0f});
    const eng::Rect bottom{x, 0.0f, width, kHeight};
    const float y = overlaps(bottom, buttons) ? eng::Director::kDesignHeight - kHeight : 0.0f;
    setPosition({0.0f, y});
    _strip = {x, y, width, kHeight};
    setVisible(true);
}
