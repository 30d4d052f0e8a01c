/*
 * Looks a name up first among the sprite frames and then as a picture file, so a frame wins over a
 * file of the same name; the name is stored before either lookup, so an empty result still carries
 * it.
 */
#include "engine/image/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/WidgetPicture.h"

namespace eng::ui {

WidgetPicture WidgetPicture::load(const std::string& name)
{
    WidgetPicture p;
    p.name = name;
    if (name.empty()) {
        return p;
    }
    if (Ptr<SpriteFrame> frame = SpriteFrameCache::getInstance()->findSpriteFrame(name)) {
        p.texture = frame->getTexture();
        p.region = frame->getRect();
        p.rotated = frame->isRotated();
        return p;
    }
    // The cache records the name when the file is missing or damaged.
    if (Ptr<Texture2D> texture = TextureCache::getInstance()->addImage(name)) {
        // Read before the move below empties the local pointer.
        p.region = Rect(Vec2(), texture->getContentSize());
        p.texture = std::move(texture);
    }
    return p;
}

} // namespace eng::ui
