#pragma once

#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with one colour. Its colour does not tint its children.
class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create(const Color4B& color);
    static Ptr<LayerColor> create(const Color4B& color, float width, float height);
    bool init(const Color4B& color, float width, float height);
    using Layer::init;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
};

} // namespace eng
