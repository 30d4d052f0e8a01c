/*
 * Makes sprite frames that hold a reference to their texture, and returns null without one. A
 * frame has no setters, so code sharing it can rely on its values; clone() gives a separate object
 * over the same texture.
 */
#include "engine/sprites/SpriteFrame.h"

namespace eng {

Ptr<SpriteFrame> SpriteFrame::create(Ptr<Texture2D> texture, const Rect& rect, bool rotated,
                                     const Vec2& offset, const Size& originalSize)
{
    if (!texture) {
        return nullptr;
    }
    Ptr<SpriteFrame> frame(new SpriteFrame());
    frame->_texture = std::move(texture);
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    return frame;
}

Ptr<SpriteFrame> SpriteFrame::createWithTexture(Ptr<Texture2D> texture, const Rect& rect)
{
    return create(std::move(texture), rect, false, {}, rect.size);
}

Ptr<SpriteFrame> SpriteFrame::clone() const
{
    return create(_texture, _rect, _rotated, _offset, _originalSize);
}

} // namespace eng
