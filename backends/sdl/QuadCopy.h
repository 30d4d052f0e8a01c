#pragma once

#include "engine/renderer/Renderer.h"

#include <array>
#include <optional>

namespace eng::sdl {

// How SDL's rectangle calls can draw one quad of engine geometry (two triangles in drawQuad's
// corner order) the way its triangles do: a filled rectangle, an upright copy or a turned copy
// of a texel rectangle, in one colour that modulates the texels.
struct QuadCopy {
    enum class Kind {
        Fill, // untextured, upright
        Copy, // textured, upright in the output (mirrored by the flips)
        Turn, // textured, turned by `angle`
    };

    Kind kind = Kind::Fill;
    // Source texels: left, top, width, height.
    std::array<int, 4> source{};
    // Target in output pixels before turning: left, top, width, height. Whole pixels for Fill
    // and Copy, rounded as the triangles' edges are.
    std::array<float, 4> target{};
    // Degrees clockwise on screen about the target's centre.
    double angle = 0.0;
    bool flipX = false;
    bool flipY = false;
    Color4B color;

    // `corners` are the quad's positions in output pixels (bottom-left, bottom-right, top-left,
    // top-right), `quad` its vertices (texture coordinates and colours). `texels` is the
    // picture's size, {0, 0} untextured. Nothing when the quad is not a rectangle on screen and
    // in the picture, has more than one colour, or does not cover whole texels.
    static std::optional<QuadCopy> plan(const std::array<Vec2, 4>& corners, std::span<const Vertex, 4> quad,
                                        const std::array<int, 2>& texels);
};

} // namespace eng::sdl
