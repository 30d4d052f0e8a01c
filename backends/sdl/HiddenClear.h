#pragma once

#include "engine/base/Color.h"

#include <array>
#include <cstddef>
#include <optional>

struct SDL_Renderer;

namespace eng::sdl {

// A frame's clear, held back while the first draws are opaque pictures copied without
// blending (a sky, a backdrop), which set every pixel they cover whatever was there. When
// anything else is drawn, only what those pictures left uncovered is cleared: the same
// pixels, without filling the whole output first when a backdrop covers it.
class HiddenClear {
public:
    // Pixels: left, top, width, height.
    using Box = std::array<int, 4>;
    // What is left uncovered is kept as at most this many boxes.
    static constexpr std::size_t kMaxPieces = 16;

    // A clear of the whole output, `width` x `height`, held back.
    void hold(const Color4B& color, int width, int height);
    bool held() const { return _held; }
    // An opaque copy is about to set every pixel of `box` (clipped already). False when what
    // it leaves uncovered cannot be kept: the caller settles first.
    bool cover(const Box& box);
    // Clears what is still uncovered, then puts back SDL's clip `clip` (none when empty).
    void settle(SDL_Renderer* renderer, const std::optional<Box>& clip);

private:
    bool _held = false;
    Color4B _color;
    Box _whole{};
    std::array<Box, kMaxPieces> _left{};
    std::size_t _count = 0;
};

} // namespace eng::sdl
