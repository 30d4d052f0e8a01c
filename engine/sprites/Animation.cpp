/*
 * Builds animations from sprite frames. Null frames and pictures that fail to load are dropped, so
 * the list, and the duration worked out from it, can be shorter than the caller asked for.
 */
#include "engine/sprites/Animation.h"

#include "engine/image/TextureCache.h"

namespace eng {

Ptr<Animation> Animation::create() { return Ptr<Animation>(new Animation()); }

Ptr<Animation> Animation::create(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit,
                                 unsigned loops)
{
    Ptr<Animation> a = create();
    for (const auto& frame : frames) {
        a->addSpriteFrame(frame);
    }
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame) {
        _frames.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithFile(const std::string& file)
{
    if (Ptr<Texture2D> texture = TextureCache::getInstance()->addImage(file)) {
        _frames.push_back(SpriteFrame::createWithTexture(texture, Rect({}, texture->getContentSize())));
    }
}

Ptr<Animation> Animation::clone() const
{
    Ptr<Animation> a = create(_frames, _delayPerUnit, _loops);
    // create() has no argument for this flag, so it is carried over here; the frame objects
    // themselves are shared with the copy.
    a->_restoreOriginalFrame = _restoreOriginalFrame;
    return a;
}

} // namespace eng
