#pragma once

#include "engine/base/Node.h"
#include "engine/renderer/Renderer.h"
#include "engine/sprites/SpriteFrame.h"

#include <string>

namespace eng {

// A node showing one rectangle of a texture as a single quad. Texture rectangles are in
// pixels of the picture, origin at its top-left corner; one pixel is one point.
// An empty sprite (no texture) draws nothing.
class Sprite : public Node {
public:
    static Ptr<Sprite> create();
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }
    // Each is null (and the name recorded) when the picture or frame is missing.
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> create(const std::string& file, const Rect& rect);
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static Ptr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static Ptr<Sprite> createWithTexture(Texture2D* texture);
    static Ptr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    // Shows the frame; its original size becomes the content size.
    void setSpriteFrame(SpriteFrame* frame);
    // Looks the name up in the frame cache; a missing name is recorded and changes nothing.
    void setSpriteFrame(const std::string& frameName);
    // The frame currently shown (a new frame describing the texture rectangle when the
    // rectangle was set directly); null for an empty sprite.
    Ptr<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Keeps the current rectangle, or takes the whole picture when there is none.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture.get(); }

    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // The quad in the node's own space, with texture coordinates and the displayed colour.
    Quad getLocalQuad() const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    Ptr<Texture2D> _texture;
    Ptr<SpriteFrame> _frame;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace eng
