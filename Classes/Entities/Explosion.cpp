#include "Entities/Explosion.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"

void Explosion::showExplosion(eng::Node* /*layer*/, const eng::Vec2& /*position*/) {}

void Explosion::explosionFinished(eng::Node* /*node*/) {}

void Explosion::play(const std::string& animationName, eng::Node* layer, const eng::Vec2& position)
{
    if (layer == nullptr) {
        return;
    }
    _animationName = animationName;
    eng::Ptr<eng::Animation> animation = eng::AnimationCache::getInstance()->getAnimation(animationName);
    // A pooled explosion plays the same animation again and again: its actions are made
    // once, unless the animation changed or the last play has not let go of them yet.
    if (!_playing || _playing->getTarget() != nullptr || animation != _playingAnimation) {
        _playingAnimation = animation;
        auto finished = eng::CallFunc::create([this] { explosionFinished(this); });
        if (eng::Ptr<eng::Animate> animate = eng::Animate::create(animation)) {
            _playing = eng::Sequence::create(animate, finished);
        } else {
            _playing = eng::Sequence::create(finished);
        }
    }
    runAction(_playing);
    setPosition(position);
    // Near the ground the tank may be under it: see-through there, so its outline shows.
    setOpacity(position.y < kGroundBand ? kGroundOpacity : 255);
    layer->addChild(this, kLayerZOrder);
}
