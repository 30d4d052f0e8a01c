/*
 * Picks one of three pictures from the widget's state at each draw and stretches it to the content
 * size. The normal picture sets that size and stands in for an absent one. The title label is made
 * on first use and centred again whenever the size changes.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

Ptr<Button> Button::create() { return createWithInit<Button>(); }

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    Ptr<Button> button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return Widget::init();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& path)
{
    _normal = WidgetPicture::load(path);
    // Replaces any size set earlier, so a custom size must be set after loading. It also moves the
    // title to the new centre.
    setContentSize(_normal.size());
}

void Button::loadTexturePressed(const std::string& path)
{
    // An empty path clears the picture without a load, and the normal one is shown instead.
    _pressed = path.empty() ? WidgetPicture() : WidgetPicture::load(path);
}

void Button::loadTextureDisabled(const std::string& path)
{
    _disabled = path.empty() ? WidgetPicture() : WidgetPicture::load(path);
}

Button::Look Button::getLook() const
{
    // Tested first, so a disabled or dimmed button does not look pressed even while highlighted.
    if (!isEnabled() || !isBright()) {
        return Look::Disabled;
    }
    return isHighlighted() ? Look::Pressed : Look::Normal;
}

const WidgetPicture& Button::getShownPicture() const
{
    switch (getLook()) {
    case Look::Pressed:
        return _pressed.empty() ? _normal : _pressed;
    case Look::Disabled:
        return _disabled.empty() ? _normal : _disabled;
    case Look::Normal:
        break;
    }
    return _normal;
}

void Button::ensureTitle()
{
    if (!_title) {
        _title = TextBMFont::create();
        addChild(_title, 1);
        // The button's size was probably set before the label existed, so the label is placed as
        // soon as it is made.
        placeTitle();
    }
}

void Button::placeTitle()
{
    // The size can change before there is a title, for example while the first picture loads.
    if (_title) {
        const Size size = getContentSize();
        _title->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

void Button::setTitleText(const std::string& text)
{
    ensureTitle();
    _title->setString(text);
}

std::string Button::getTitleText() const { return _title ? _title->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontFile)
{
    ensureTitle();
    _title->setFntFile(fontFile);
}

void Button::setContentSize(const Size& size)
{
    // Must come first, because placeTitle reads the stored size.
    Widget::setContentSize(size);
    placeTitle();
}

void Button::draw(Renderer& renderer, const AffineTransform& worldTransform)
{
    const WidgetPicture& picture = getShownPicture();
    if (!picture.empty()) {
        drawPicture(renderer, worldTransform, picture, Rect(Vec2(), picture.size()), Rect(Vec2(), getContentSize()),
                    displayedColor4B());
    }
}

} // namespace eng::ui
