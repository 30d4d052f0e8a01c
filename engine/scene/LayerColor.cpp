/*
 * Fills a rectangle with one untextured quad. Without a given size, create() takes the window's;
 * init() splits the RGBA colour into the node's colour and opacity, and draw() joins their
 * displayed values again.
 */
#include "engine/scene/LayerColor.h"

#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

Ptr<LayerColor> LayerColor::create(const Color4B& color)
{
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

Ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height)
{
    return createWithInit<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height)
{
    Layer::init();
    // Has to follow Layer::init(), which sets the window's size.
    setContentSize({width, height});
    setCascadeColorEnabled(false);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& t)
{
    const Size s = getContentSize();
    const Color3B c = getDisplayedColor();
    const Color4B col(c, getDisplayedOpacity());
    // Corners are transformed one by one, so a rotated layer keeps its shape.
    const Quad q{{{t.apply({0, 0}), {0, 1}, col},
                  {t.apply({s.width, 0}), {1, 1}, col},
                  {t.apply({0, s.height}), {0, 0}, col},
                  {t.apply({s.width, s.height}), {1, 0}, col}}};
    renderer.drawQuad(nullptr, q);
}

} // namespace eng
