#pragma once

#include "engine/actions/Action.h"
#include "engine/sprites/Animation.h"

namespace eng {

class Sprite;

// Plays an animation once (its loops included) on a sprite. Other targets are left alone.
class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Ptr<Animate> create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    Ptr<Action> clone() const override;
    // The frames in the opposite order.
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sprite* targetSprite() const;

    Ptr<Animation> _animation;
    Ptr<SpriteFrame> _originalFrame;
    Sprite* _sprite = nullptr; // the target as a sprite, found once at start
    int _shownIndex = -1;
    int _frameCount = 0;
    unsigned _loops = 1;
};

} // namespace eng
