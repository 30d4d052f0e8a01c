#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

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

// Alpha: source over. Additive: the source, weighted by its alpha, adds to what is there.
enum class BlendMode { Alpha,
                       Additive };

// Where drawing goes. Backends implement it; a null texture draws the vertex colour alone.
// Straight (not premultiplied) alpha, blended source-over.
//
// Clipping: a stack of rectangles in design points (world coordinates, origin bottom-left,
// the same space as vertex positions).
//   pushClip(r)    draws from now on only inside r and the clip already in force
//                  (the intersection; an empty one draws nothing);
//   popClip()      goes back to the clip before the matching push (no-op when empty);
//   currentClip()  the clip in force, nullopt when nothing clips.
// Pushes and pops pair up within a frame, like a node's visit around its children.
//
// Batching: backends may gather consecutive draws that share texture, blend mode and clip
// into one call; a change of any of them ends the batch, so the drawing order holds.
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

    void pushClip(const Rect& rect);
    void popClip();
    std::optional<Rect> currentClip() const
    {
        return _clips.empty() ? std::nullopt : std::optional<Rect>(_clips.back());
    }

    // Applies to the draws that follow until changed; set it back after use.
    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode blendMode() const { return _blend; }

protected:
    // Called after every change of the clip in force, with the new one.
    virtual void clipChanged(const std::optional<Rect>& clip) { (void)clip; }

private:
    std::vector<Rect> _clips;
    BlendMode _blend = BlendMode::Alpha;
};

} // namespace eng
