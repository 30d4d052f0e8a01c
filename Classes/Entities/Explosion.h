#pragma once

#include "engine/actions/Sequence.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

// A short frame animation shown where something was hit or destroyed. It is either on
// a layer playing or idle in its kind's pool.
class Explosion : public eng::Sprite {
public:
    // Plays the kind's animation once at `position` on `layer`, then finishes.
    virtual void showExplosion(eng::Node* layer, const eng::Vec2& position);
    // Called with the explosion itself when its animation has ended.
    virtual void explosionFinished(eng::Node* node);

    // The animation the latest showExplosion played ("" before the first).
    const std::string& getAnimationName() const { return _animationName; }

    static constexpr int kLayerZOrder = 11;
    // Explosions below this height may cover the tank and are drawn at kGroundOpacity.
    static constexpr float kGroundBand = 170.0f;
    static constexpr std::uint8_t kGroundOpacity = 140;

protected:
    // Runs `animationName` once, then explosionFinished; places and adds the explosion.
    // An animation not registered yet finishes at once.
    void play(const std::string& animationName, eng::Node* layer, const eng::Vec2& position);
    // Off the layer without cleanup, and back into `pool` when it is of this kind.
    template <typename Kind>
    static void recycleInto(eng::Node* node, std::vector<eng::Ptr<Explosion>>& pool)
    {
        if (node == nullptr) {
            return;
        }
        const eng::Ptr<eng::Node> keep(node);
        node->removeFromParentAndCleanup(false);
        if (auto* explosion = dynamic_cast<Kind*>(node)) {
            pool.push_back(eng::Ptr<Explosion>(explosion));
        }
    }

    std::string _animationName;

private:
    eng::Ptr<eng::Sequence> _playing;
    eng::Ptr<eng::Animation> _playingAnimation;
};
