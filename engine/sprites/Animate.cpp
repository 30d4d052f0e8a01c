#include "engine/sprites/Animate.h"

#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ptr<Animate> Animate::create(Animation* animation)
{
    Ptr<Animate> a(new Animate());
    return a->initWithAnimation(animation) ? a : nullptr;
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation) {
        return false;
    }
    _animation = animation;
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Ptr<Action> Animate::clone() const { return create(_animation->clone()); }

Ptr<Action> Animate::reverse() const
{
    std::vector<Ptr<SpriteFrame>> frames(_animation->getFrames().rbegin(), _animation->getFrames().rend());
    Ptr<Animation> reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _shownIndex = -1;
    _frameCount = static_cast<int>(_animation->getFrames().size());
    _loops = std::max(1u, _animation->getLoops());
    _sprite = dynamic_cast<Sprite*>(target);
    _originalFrame = _sprite ? _sprite->getSpriteFrame() : nullptr;
}

Sprite* Animate::targetSprite() const
{
    // The cast found at start serves while the target is still that node.
    return _target == _sprite ? _sprite : dynamic_cast<Sprite*>(_target);
}

void Animate::stop()
{
    if (_animation->getRestoreOriginalFrame() && _originalFrame) {
        if (Sprite* sprite = targetSprite()) {
            sprite->setSpriteFrame(_originalFrame);
        }
    }
    _originalFrame = nullptr;
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    Sprite* sprite = targetSprite();
    if (!sprite || _frameCount == 0) {
        return;
    }
    // The animation's frames and loops are read at start: most steps show the same frame
    // again and need not look at the animation at all.
    const int total = static_cast<int>(static_cast<std::size_t>(_frameCount) * _loops);
    // A tiny bias keeps t exactly on a frame boundary on the later frame.
    // Cutting off the fraction is the floor for the usual t from 0 to 1, without a call.
    const float at = t * static_cast<float>(total) + 1e-4f;
    const int step = std::min(total - 1, at >= 0.0f ? static_cast<int>(at) : static_cast<int>(std::floor(at)));
    const int index = step % _frameCount;
    const auto& frames = _animation->getFrames();
    if (index != _shownIndex && static_cast<std::size_t>(index) < frames.size()) {
        _shownIndex = index;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
    }
}

} // namespace eng
