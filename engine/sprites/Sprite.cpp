/*
 * Shows one rectangle of a texture as a quad. The create functions run an init that ends in
 * setSpriteFrame() or setTextureRect(), which fix the rectangle, rotation, trim offset and content
 * size; getLocalQuad() reads these back when draw() runs. _frame remembers the frame object being
 * shown and is null once the texture or rectangle is set directly.
 */
#include "engine/sprites/Sprite.h"

#include "engine/image/TextureCache.h"
#include "engine/platform/MissingResources.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/sprites/TexCoords.h"

namespace eng {

Ptr<Sprite> Sprite::create() { return createWithInit<Sprite>(); }

Ptr<Sprite> Sprite::create(const std::string& file)
{
    Ptr<Sprite> s(new Sprite());
    return s->initWithFile(file) ? s : nullptr;
}

Ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect)
{
    Ptr<Sprite> s(new Sprite());
    return s->initWithFile(file, rect) ? s : nullptr;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    Ptr<Sprite> s(new Sprite());
    return s->initWithSpriteFrameName(frameName) ? s : nullptr;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Ptr<Sprite> s(new Sprite());
    return s->initWithSpriteFrame(frame) ? s : nullptr;
}

Ptr<Sprite> Sprite::createWithTexture(Texture2D* texture)
{
    Ptr<Sprite> s(new Sprite());
    return s->initWithTexture(texture) ? s : nullptr;
}

Ptr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    Ptr<Sprite> s(new Sprite());
    return s->initWithTexture(texture, rect, rotated) ? s : nullptr;
}

bool Sprite::init()
{
    _texture = nullptr;
    _frame = nullptr;
    // An empty rectangle also makes the content size zero, and setTexture() takes it as the sign
    // to use the whole picture.
    setTextureRect({});
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Ptr<Texture2D> texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    Ptr<Texture2D> texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    Ptr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame && initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) {
        return false;
    }
    return initWithTexture(texture, Rect({}, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture) {
        return false;
    }
    _texture = texture;
    _frame = nullptr;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        return;
    }
    // The caller may pass the very frame held in _frame. setTextureRect() drops that reference, so
    // without this one the frame could be destroyed while it is still being read.
    Ptr<SpriteFrame> keep(frame);
    _texture = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // The offset and the frame must be stored after setTextureRect(), which resets both.
    _frameOffset = frame->getOffset();
    _frame = keep;
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

Ptr<SpriteFrame> Sprite::getSpriteFrame() const
{
    if (_frame) {
        return _frame;
    }
    if (!_texture) {
        return nullptr;
    }
    // Nothing is stored, so each call here makes a new object; isFrameDisplayed() still matches
    // it, because it compares contents when the pointers differ.
    return SpriteFrame::create(_texture, _rect, _rectRotated, _frameOffset, getContentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame) {
        return false;
    }
    if (_frame.get() == frame) {
        return true;
    }
    // Equal contents count as the same frame even in another object. The original size is not
    // compared.
    return frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _frameOffset;
}

void Sprite::setTexture(Texture2D* texture)
{
    _texture = texture;
    _frame = nullptr;
    // With a rectangle already set, its rotation, trim offset and content size stay too, so the
    // new picture is read with the old layout.
    if (texture && _rect.size == Size()) {
        setTextureRect(Rect({}, texture->getContentSize()));
    }
}

void Sprite::setTexture(const std::string& file)
{
    Ptr<Texture2D> texture = TextureCache::getInstance()->addImage(file);
    // If the picture fails to load, the sprite keeps showing what it had.
    if (texture) {
        _texture = texture;
        _frame = nullptr;
        setTextureRect(Rect({}, texture->getContentSize()));
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    // Forgets the frame and its trim offset, since neither need describe the new rectangle.
    _frame = nullptr;
    _rect = rect;
    _rectRotated = rotated;
    _frameOffset = {};
    setContentSize(untrimmedSize);
}

void Sprite::setFlippedX(bool flipped) { _flippedX = flipped; }

void Sprite::setFlippedY(bool flipped) { _flippedY = flipped; }

Quad Sprite::getLocalQuad() const
{
    const Size content = getContentSize();
    const float w = _rect.size.width;
    const float h = _rect.size.height;
    // Flipping mirrors the trimmed margins as well as the picture, so the offset changes sign with
    // it.
    const float dx = _flippedX ? -_frameOffset.x : _frameOffset.x;
    const float dy = _flippedY ? -_frameOffset.y : _frameOffset.y;
    // Centres the trimmed rectangle in the content size, then shifts it. With content 100 wide, a
    // rectangle 60 wide and offset 5, x0 is 20 + 5 = 25, leaving 25 on the left and 15 on the
    // right; flipped, x0 is 15 and the margins swap.
    const float x0 = (content.width - w) * 0.5f + dx;
    const float y0 = (content.height - h) * 0.5f + dy;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());

    // Corners run bottom-left, bottom-right, top-left, top-right, in the same order as the
    // vertices below. These values serve only when there is no texture.
    std::array<Vec2, 4> uv{Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
    if (_texture) {
        uv = texCoordsForRect(*_texture, _rect, _rectRotated, _flippedX, _flippedY);
    }
    // Width and height are those before rotation, so a rotated frame stands upright here; only its
    // texture coordinates differ.
    return Quad{{{{x0, y0}, uv[0], color},
                 {{x0 + w, y0}, uv[1], color},
                 {{x0, y0 + h}, uv[2], color},
                 {{x0 + w, y0 + h}, uv[3], color}}};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform)
{
    if (!_texture || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f) {
        return;
    }
    Quad quad = getLocalQuad();
    for (Vertex& v : quad) {
        // Only positions need the transform; the colour already holds the displayed colour and
        // opacity.
        v.position = worldTransform.apply(v.position);
    }
    renderer.drawQuad(_texture.get(), quad);
}

} // namespace eng
