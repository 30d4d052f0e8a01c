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
    auto finished = eng::CallFunc::create([this] { explosionFinished(this); });
    eng::Ptr<eng::Animation> animation = eng::AnimationCache::getInstance()->getAnimation(animationName);
    if (eng::Ptr<eng::Animate> animate = eng::Animate::create(animation)) {
        runAction(eng::Sequence::create(animate, finished));
    } else {
        runAction(eng::Sequence::create(finished));
    }
    setPosition(position);
    // Near the ground the tank may be under it: see-through there, so its outline shows.
    setOpacity(position.y < kGroundBand ? kGroundOpacity : 255);
    layer->addChild(this, kLayerZOrder);
}
