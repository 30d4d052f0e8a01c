/*
 * Sets the sprite's horizontal flip to a stored value, so repeating the action does not toggle it.
 */
#include "engine/sprites/FlipX.h"

#include "engine/sprites/Sprite.h"

namespace eng {

Ptr<FlipX> FlipX::create(bool flipped)
{
    Ptr<FlipX> a(new FlipX());
    a->_flipped = flipped;
    return a;
}

void FlipX::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
        sprite->setFlippedX(_flipped);
    }
}

} // namespace eng
