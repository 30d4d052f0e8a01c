#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <array>
#include <span>

namespace eng {

class Texture2D;

// One corner of a triangle: world position in design points, texture coordinate in [0, 1]
// (v = 0 at the top row of the picture), and a colour that multiplies the texel.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
using Quad = std::array<Vertex, 4>;

// Where drawing goes. Backends implement it; a null texture draws the vertex colour alone.
// Straight (not premultiplied) alpha, blended source-over.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Color4B& clearColor) = 0;
    virtual void drawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    virtual void endFrame() = 0;

    void drawQuad(const Texture2D* texture, const Quad& quad)
    {
        static constexpr std::array<int, 6> kIndices{0, 1, 2, 2, 1, 3};
        drawGeometry(texture, quad, kIndices);
    }
};

} // namespace eng
