/*
 * Builds a page from an overlay and a content node that carries the picture, the back button and
 * any written lines. initWithPage creates both nodes, so it must succeed before write is used. On
 * entering, the content node becomes the overlay's view, and the button plays its sound and closes
 * the whole layer.
 */
#include "Screens/InfoPageLayer.h"

#include "Screens/InfoPages.h"
#include "Systems/AudioHelper.h"
#include "Systems/LanguagePath.h"

#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kBack = "ui/infoUI/btn_back.png";
constexpr const char* kBackDown = "ui/infoUI/btn_back_down.png";
constexpr const char* kButtonSound = "sounds/button.mp3";

} // namespace

bool InfoPageLayer::initWithPage(const std::string& picture, const eng::Vec2& backPoint)
{
    if (!eng::Layer::init()) {
        return false;
    }
    _overlay = MaskLayer::create();
    _page = eng::Node::create();
    if (!_overlay || !_page) {
        return false;
    }
    addChild(_overlay);
    addChild(_page);
    // A missing picture is recorded by the loader; the page still closes.
    if (eng::Ptr<eng::Sprite> sheet = eng::Sprite::create(languagePath + picture)) {
        sheet->setPosition({InfoPages::kCentreX, InfoPages::kCentreY});
        _page->addChild(sheet);
    }
    if (eng::Ptr<eng::ui::Button> back = eng::ui::Button::create(languagePath + kBack, languagePath + kBackDown)) {
        // The name the menu focus's Back looks for.
        back->setName("closeBtn");
        back->setPosition(backPoint);
        back->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) {
                AudioHelper::getInstance()->playSound(kButtonSound);
                close();
            }
        });
        _page->addChild(back, 1);
        // A plain pointer, valid as long as the content node keeps the button as its child.
        _back = back.get();
    }
    return true;
}

void InfoPageLayer::onEnter()
{
    eng::Layer::onEnter();
    // Entering again must not push the page a second time, so it is pushed only while the overlay
    // has no view.
    if (_overlay && _overlay->getViews().empty()) {
        _overlay->pushView(_page.get());
    }
}

void InfoPageLayer::close()
{
    // Held while it leaves its parent from inside its own button's callback.
    const eng::Ptr<InfoPageLayer> self(this);
    removeFromParent();
}

eng::LabelBMFont* InfoPageLayer::write(const std::string& text, const eng::Vec2& at, float width, float scale)
{
    eng::Ptr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, languagePath + kFont);
    if (!label) {
        return nullptr;
    }
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(at);
    const float natural = label->getContentSize().width;
    // Shrinks but never enlarges beyond the wanted scale: a 200 point text in a width of 110 at
    // scale 0.65 gets 0.55. An empty text has no width and keeps the scale, which avoids a
    // division by zero. The left anchor keeps the start of the line in place.
    label->setScale(natural > 0.0f ? std::min(scale, width / natural) : scale);
    _page->addChild(label, 1);
    return label.get();
}
