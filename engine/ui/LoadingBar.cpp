/*
 * Shows part of a picture in proportion to a percentage. Loading a picture sets the bar's size;
 * getFilledRect() works out the visible part in that size, and draw() maps it back to picture
 * pixels, so the picture is cropped rather than squeezed.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

Ptr<LoadingBar> LoadingBar::create() { return createWithInit<LoadingBar>(); }

Ptr<LoadingBar> LoadingBar::create(const std::string& path, float percent)
{
    Ptr<LoadingBar> bar = create();
    bar->loadTexture(path);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return Widget::init();
}

void LoadingBar::loadTexture(const std::string& path) { loadTexture(WidgetPicture::load(path)); }

void LoadingBar::loadTexture(const WidgetPicture& picture)
{
    _picture = picture;
    setContentSize(_picture.size());
}

void LoadingBar::setPercent(float percent)
{
    // Infinity and not-a-number become 0, as clamp would let the latter through.
    _percent = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

Rect LoadingBar::getFilledRect() const
{
    const Size size = getContentSize();
    const float width = size.width * _percent / 100.0f;
    // At 25 percent a bar 200 wide shows 50, from x = 0 for Left and from x = 150 for Right.
    const float x = _direction == Direction::Left ? 0.0f : size.width - width;
    return {x, 0.0f, width, size.height};
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& worldTransform)
{
    const Size size = getContentSize();
    // A zero width would otherwise be a divisor below.
    if (_picture.empty() || size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    const Rect shown = getFilledRect();
    // The matching part of the picture, in its pixels.
    const Size pic = _picture.size();
    const float sx = pic.width / size.width;
    const Rect source(shown.origin.x * sx, 0.0f, shown.size.width * sx, pic.height);
    drawPicture(renderer, worldTransform, _picture, source, shown, displayedColor4B());
}

} // namespace eng::ui
