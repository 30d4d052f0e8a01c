/*
 * Sets the sprite's vertical flip to a stored value, so repeating the action does not toggle it.
 */
#include "engine/sprites/FlipY.h"

#include "engine/sprites/Sprite.h"

namespace eng {

Ptr<FlipY> FlipY::create(bool flipped)
{
    Ptr<FlipY> a(new FlipY());
    a->_flipped = flipped;
    return a;
}

void FlipY::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
        sprite->setFlippedY(_flipped);
    }
}

} // namespace eng
