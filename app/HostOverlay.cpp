/*
 * Builds and draws a timed toast and a modal yes/no question out of plain coloured boxes, adding
 * text only where a font is found. The question's nodes are made once in the constructor and shown
 * while `_confirming` is set; a toast is made anew for each message and dropped when `_toastLeft`
 * runs out. update() drives the toast's time and fade, and draw() visits whatever is showing.
 * Touches and keys are taken only while the question is up, and both end in answer(), which closes
 * it.
 */
#include "app/HostOverlay.h"

#include "Systems/GameTexts.h"

#include "engine/app/Application.h"
#include "engine/base/AffineTransform.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace app {

namespace {

constexpr float kToastHeight = 44.0f;
// Above the tank (in the garage and in battle) and right of the skill column.
constexpr float kToastY = 190.0f;
constexpr float kToastFadeSeconds = 0.3f;
constexpr eng::Rect kPanel{220.0f, 150.0f, 360.0f, 180.0f};
// The buttons lie inside the panel with a gap between them: yes spans x 250 to 380, no 420 to 550,
// so no point is in both.
constexpr eng::Rect kYes{250.0f, 180.0f, 130.0f, 70.0f};
constexpr eng::Rect kNo{420.0f, 180.0f, 130.0f, 70.0f};
constexpr float kFrame = 4.0f;
constexpr float kQuestionY = 290.0f;
// The game's own panel colours: dark blue-grey, a gold rim, dark-edged buttons.
constexpr eng::Color4B kPanelColour{38, 56, 77, 245};
constexpr eng::Color4B kRimColour{242, 182, 50, 255};
constexpr eng::Color4B kEdgeColour{27, 36, 48, 255};
constexpr eng::Color4B kYesColour{93, 154, 60, 255};
constexpr eng::Color4B kNoColour{194, 67, 61, 255};

eng::Ptr<eng::LayerColor> box(const eng::Rect& r, const eng::Color4B& colour)
{
    eng::Ptr<eng::LayerColor> layer = eng::LayerColor::create(colour, r.size.width, r.size.height);
    layer->setPosition(r.origin);
    return layer;
}

// A thin bar centred on `centre`, turned clockwise by `degrees`.
eng::Ptr<eng::LayerColor> bar(const eng::Vec2& centre, float length, float degrees)
{
    eng::Ptr<eng::LayerColor> layer = eng::LayerColor::create({255, 255, 255, 255}, length, 8.0f);
    // With the anchor point counted, the position is the bar's middle; box() places a layer by its
    // corner instead.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(centre);
    layer->setRotation(degrees);
    return layer;
}

eng::Vec2 centreOf(const eng::Rect& r)
{
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// Glyphs in a UTF-8 text: continuation bytes do not count.
std::size_t glyphCount(const std::string& text)
{
    // UTF-8 continuation bytes have 10 as their top two bits, so a three-byte character adds one
    // to the count.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The game's own small font when the assets have one; the toast is a plain box otherwise.
eng::Ptr<eng::LabelBMFont> toastLabel(const std::string& text)
{
    const bool english = eng::Application::getInstance()->getCurrentLanguage() == eng::LanguageType::English;
    const std::string inLanguage = std::string(english ? "en/" : "zh/") + "ui/common/task.fnt";
    // The shared font is tried before the one for the language. A null result is an ordinary
    // outcome that callers must handle.
    for (const std::string& font : {std::string("common/task.fnt"), inLanguage}) {
        if (eng::FileUtils::getInstance()->isFileExist(font)) {
            return eng::LabelBMFont::create(text, font);
        }
    }
    return nullptr;
}

eng::Rect grown(const eng::Rect& r, float by)
{
    // Moving the corner by `by` and adding twice that to the size keeps the centre: kPanel grown
    // by 4 becomes 216, 146, 368 by 188, a rim of 4 on every side.
    return {r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

bool inside(const eng::Rect& r, const eng::Vec2& p)
{
    return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y &&
           p.y <= r.origin.y + r.size.height;
}

} // namespace

HostOverlay::HostOverlay()
{
    // Children are added from back to front: the dimming layer, the rim, the panel, the buttons,
    // then the text and marks. The wording is chosen here once, so it stays in the language
    // current at construction.
    _question = eng::Node::create();
    _question->addChild(eng::LayerColor::create({0, 0, 0, 150}));
    _question->addChild(box(grown(kPanel, kFrame), kRimColour));
    _question->addChild(box(kPanel, kPanelColour));
    for (const auto& [r, colour] : {std::pair{kYes, kYesColour}, std::pair{kNo, kNoColour}}) {
        _question->addChild(box(grown(r, 3.0f), kEdgeColour));
        _question->addChild(box(r, colour));
    }
    const bool english = eng::Application::getInstance()->getCurrentLanguage() == eng::LanguageType::English;
    const GameTexts::Text& ask = GameTexts::kQuitQuestion;
    if (eng::Ptr<eng::LabelBMFont> question = toastLabel(std::string(english ? ask.en : ask.zh))) {
        question->setPosition(centreOf(kPanel).x, kQuestionY);
        _question->addChild(question);
    }
    // A tick on yes, a cross on no: the question needs no font.
    const eng::Vec2 yes = centreOf(kYes);
    // The two strokes meet at the tick's low point: the short one ends near (-5.5, -12.5) from the
    // button's centre and the long one starts near (-4.6, -14).
    _question->addChild(bar(yes + eng::Vec2(-14, -4), 24, 45));
    _question->addChild(bar(yes + eng::Vec2(8, 4), 44, -55));
    const eng::Vec2 no = centreOf(kNo);
    _question->addChild(bar(no, 48, 45));
    _question->addChild(bar(no, 48, -45));
}

eng::Rect HostOverlay::yesButton()
{
    return kYes;
}

eng::Rect HostOverlay::noButton()
{
    return kNo;
}

void HostOverlay::showToast(const std::string& text)
{
    std::printf("toast: %s\n", text.c_str());
    std::fflush(stdout);
    _toastText = text;
    _toastLeft = kToastSeconds;
    eng::Ptr<eng::LabelBMFont> label = toastLabel(text);
    // A guess of 14 units a glyph, used only when there is no font to measure with.
    float textWidth = 14.0f * static_cast<float>(glyphCount(text));
    float labelScale = 1.0f;
    if (label) {
        const eng::Size s = label->getContentSize();
        // Text taller than 32 is shrunk to leave 6 units above and below; smaller text is not
        // enlarged.
        labelScale = s.height > kToastHeight - 12.0f ? (kToastHeight - 12.0f) / s.height : 1.0f;
        textWidth = s.width * labelScale;
    }
    // Twenty units of padding on each side, within limits that keep the box on an 800-wide screen:
    // the widest one runs from x 20 to 780.
    const float width = std::clamp(40.0f + textWidth, 120.0f, 760.0f);
    eng::Ptr<eng::LayerColor> frame = box({400.0f - width / 2, kToastY, width, kToastHeight}, {20, 20, 24, 200});
    if (label) {
        frame->setCascadeOpacityEnabled(false); // the text stays solid over the see-through box
        // Dividing by labelScale gives back the unscaled width, so this also fits text too long
        // for the widest box. A 1000 by 40 label gets labelScale 0.8 and a box of 760, then is
        // scaled by min(0.8, 720 / 1000) = 0.72.
        label->setScale(std::min(labelScale, (width - 40.0f) / std::max(textWidth / labelScale, 1.0f)));
        label->setPosition(width / 2, kToastHeight / 2);
        frame->addChild(label);
    }
    _toast = eng::Ptr<eng::Node>(frame);
}

void HostOverlay::showExitConfirm()
{
    _confirming = true;
    _pressed = 0;
}

void HostOverlay::update(float dt)
{
    _toastLeft = std::max(0.0f, _toastLeft - dt);
    if (_toastLeft <= 0.0f) {
        _toast = nullptr;
    } else if (_toast) {
        // Full strength until the last 0.3 s, then linear: with 0.15 s left the box has opacity
        // 100 and the text 127. The box peaks at 200, the alpha it was made with, and the label is
        // set separately because cascading is off.
        const float fade = std::min(1.0f, _toastLeft / kToastFadeSeconds);
        _toast->setOpacity(static_cast<std::uint8_t>(200.0f * fade));
        for (const eng::Ptr<eng::Node>& child : _toast->getChildren()) {
            child->setOpacity(static_cast<std::uint8_t>(255.0f * fade));
        }
    }
}

void HostOverlay::draw(eng::Renderer& renderer)
{
    // The toast goes first, so the question's dimming layer covers it too.
    if (_toast) {
        _toast->visit(renderer, eng::AffineTransform::identity(), true);
    }
    if (_confirming) {
        _question->visit(renderer, eng::AffineTransform::identity(), true);
    }
}

bool HostOverlay::handleTouch(TouchPhase phase, const eng::Vec2& point)
{
    if (!_confirming) {
        return false;
    }
    const int on = inside(kYes, point) ? 1 : inside(kNo, point) ? 2
                                                                : 0;
    if (phase == TouchPhase::Began) {
        _pressed = on;
    } else if (phase == TouchPhase::Ended) {
        // A button counts only when the touch both began and ended on it. Pressing yes and letting
        // go on no, or outside, answers nothing and leaves the question open.
        if (on != 0 && on == _pressed) {
            answer(on == 1);
        }
        _pressed = 0;
    }
    // Touches that miss both buttons are taken as well, so the game gets none while the question
    // is up.
    return true;
}

bool HostOverlay::handleKey(Key key)
{
    if (!_confirming) {
        return false;
    }
    // Any key other than Confirm means no.
    answer(key == Key::Confirm);
    return true;
}

void HostOverlay::answer(bool quit)
{
    _confirming = false;
    _pressed = 0;
    if (quit) {
        eng::Application::exitGame();
    }
}

} // namespace app
