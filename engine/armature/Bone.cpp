/*
 * Turns bone data into a pivot node with one sprite child. Each pose sets the pivot's transform
 * and opacity, then picks the sprite's frame.
 */
#include "engine/armature/Bone.h"

#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ptr<Bone> Bone::create(const BoneData& data) { return createWithInit<Bone>(data); }

bool Bone::init(const BoneData& data)
{
    _data = data;
    setName(data.name);
    // The sprite must exist before setPose, which reaches it through showFrame.
    _display = Sprite::create();
    _display->setAnchorPoint(data.anchor);
    addChild(_display, 0);
    setPose(data.bind);
    return true;
}

void Bone::showFrame(const std::string& frame)
{
    // A missing name is remembered too, so posing with it again does not repeat the cache lookup.
    if (frame == _shownFrame) {
        return;
    }
    _shownFrame = frame;
    if (frame.empty()) {
        _display->setVisible(false);
        return;
    }
    // A missing frame is recorded by the cache and leaves the bone empty.
    if (Ptr<SpriteFrame> sf = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
        _display->setSpriteFrame(sf.get());
        _display->setVisible(true);
    } else {
        _display->setVisible(false);
    }
}

void Bone::setPose(const BonePose& pose)
{
    _pose = pose;
    setPosition(pose.position);
    setRotation(pose.rotation);
    setScale(pose.scale.x, pose.scale.y);
    // NaN and infinities count as opaque, since they have no usable rounding; 300 becomes 255 and
    // 127.6 becomes 128.
    const float opacity = std::isfinite(pose.opacity) ? std::clamp(pose.opacity, 0.0f, 255.0f) : 255.0f;
    setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
    showFrame(pose.frame);
}

} // namespace eng
