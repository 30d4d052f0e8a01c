#pragma once

#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with one colour. Its colour and opacity do not reach its children.
class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create(const Color4B& color);
    static Ptr<LayerColor> create(const Color4B& color, float width, float height);
    bool init(const Color4B& color, float width, float height);
    using Layer::init;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    // The fill is the layer's own: children are neither tinted nor faded by it.
    std::uint8_t getOpacityForChildren() const override { return 255; }
    Color3B getColorForChildren() const override { return Color3B::white(); }
};

} // namespace eng
