#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

// A region of a texture that a sprite can show. The rectangle is in pixels of the
// picture with its origin at the top-left corner; its size is the frame's size before
// rotation (a rotated frame occupies h x w pixels of the sheet, turned 90 degrees clockwise).
// The offset places the trimmed frame's centre relative to the centre of the original
// (untrimmed) size, y up.
class SpriteFrame : public Ref {
public:
    static Ptr<SpriteFrame> create(Ptr<Texture2D> texture, const Rect& rect, bool rotated,
                                   const Vec2& offset, const Size& originalSize);
    // The whole rectangle, not rotated, not trimmed.
    static Ptr<SpriteFrame> createWithTexture(Ptr<Texture2D> texture, const Rect& rect);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

    Ptr<SpriteFrame> clone() const;

private:
    SpriteFrame() = default;

    Ptr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace eng
