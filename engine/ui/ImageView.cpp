/*
 * Draws one picture over the content size, stretched whole or in nine slices. While nine-slice is
 * off, loading a picture resets the size to the picture's own.
 */
#include "engine/ui/ImageView.h"

namespace eng::ui {

Ptr<ImageView> ImageView::create() { return createWithInit<ImageView>(); }

Ptr<ImageView> ImageView::create(const std::string& path)
{
    Ptr<ImageView> view = create();
    view->loadTexture(path);
    return view;
}

bool ImageView::init()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return Widget::init();
}

void ImageView::loadTexture(const std::string& path) { loadTexture(WidgetPicture::load(path)); }

void ImageView::loadTexture(const WidgetPicture& picture)
{
    _picture = picture;
    // With nine-slice on, a chosen size survives a change of picture.
    if (!_scale9) {
        setContentSize(_picture.size());
    }
}

void ImageView::setScale9Enabled(bool enabled)
{
    _scale9 = enabled;
    // Switching on keeps the present size; switching off discards a chosen one, even if nine-slice
    // was already off.
    if (!enabled) {
        setContentSize(_picture.size());
    }
}

void ImageView::draw(Renderer& renderer, const AffineTransform& worldTransform)
{
    if (_picture.empty()) {
        return;
    }
    if (_scale9) {
        drawPictureNineSlice(renderer, worldTransform, _picture, _capInsets, getContentSize(), displayedColor4B());
    } else {
        drawPicture(renderer, worldTransform, _picture, Rect(Vec2(), _picture.size()),
                    Rect(Vec2(), getContentSize()), displayedColor4B());
    }
}

} // namespace eng::ui
