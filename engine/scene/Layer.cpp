/*
 * Sets up a node the size of the director's window, with its anchor point ignored for positioning.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

Ptr<Layer> Layer::create() { return createWithInit<Layer>(); }

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace eng
