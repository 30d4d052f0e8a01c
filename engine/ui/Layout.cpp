/*
 * Draws a panel as two optional layers, a flat colour and then a picture over it, both covering
 * the content size and tinted by the widget's displayed colour.
 */
#include "engine/ui/Layout.h"

namespace eng::ui {

Ptr<Layout> Layout::create() { return createWithInit<Layout>(); }

bool Layout::init()
{
    setAnchorPoint(Vec2(0.0f, 0.0f));
    return Widget::init();
}

void Layout::setBackgroundImage(const std::string& path)
{
    _backgroundImage = path.empty() ? WidgetPicture() : WidgetPicture::load(path);
}

void Layout::draw(Renderer& renderer, const AffineTransform& worldTransform)
{
    const Rect area(Vec2(), getContentSize());
    const Color4B tint = displayedColor4B();
    if (_backgroundColor) {
        // Integer arithmetic rounds each channel down: 200 under a tint of 128 gives 200 * 128 /
        // 255 = 100.
        const Color4B& c = *_backgroundColor;
        const Color4B color(static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
                            static_cast<std::uint8_t>(c.b * tint.b / 255), static_cast<std::uint8_t>(c.a * tint.a / 255));
        drawPicture(renderer, worldTransform, WidgetPicture(), Rect(), area, color);
    }
    if (!_backgroundImage.empty()) {
        drawPicture(renderer, worldTransform, _backgroundImage, Rect(Vec2(), _backgroundImage.size()), area, tint);
    }
}

} // namespace eng::ui
