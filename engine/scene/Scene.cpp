/*
 * Builds a scene as large as the director's window, with a centred anchor that positioning is told
 * to ignore.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

Ptr<Scene> Scene::create() { return createWithInit<Scene>(); }

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace eng
