/*
 * Puts off a full-target clear so that areas about to be drawn over need not be filled. hold()
 * records the colour and one box for the whole target, cover() cuts boxes out of what remains, and
 * settle() paints the leftover pieces.
 */
#include "backends/sdl/HiddenClear.h"

#include <SDL.h>

#include <algorithm>

namespace eng::sdl {

namespace {

using Box = HiddenClear::Box;
using Boxes = std::array<Box, HiddenClear::kMaxPieces>;

// Subtracting one box from another leaves at most four: above, below, left and right of it.
bool subtract(const Box& from, const Box& cut, Boxes& out, std::size_t& count)
{
    // The overlap's corners. Cutting {20, 30, 50, 40} from {0, 0, 100, 100} gives (20, 30) to (70,
    // 70), leaving {0, 0, 100, 30}, {0, 70, 100, 30}, {0, 30, 20, 40} and {70, 30, 30, 40}.
    const int x0 = std::max(from[0], cut[0]);
    const int y0 = std::max(from[1], cut[1]);
    const int x1 = std::min(from[0] + from[2], cut[0] + cut[2]);
    const int y1 = std::min(from[1] + from[3], cut[1] + cut[3]);
    const auto add = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) {
            return true;
        }
        if (count == out.size()) {
            return false;
        }
        out[count++] = {x, y, w, h};
        return true;
    };
    if (x1 <= x0 || y1 <= y0) {
        return add(from[0], from[1], from[2], from[3]);
    }
    return add(from[0], from[1], from[2], y0 - from[1]) && add(from[0], y1, from[2], from[1] + from[3] - y1) &&
           add(from[0], y0, x0 - from[0], y1 - y0) && add(x1, y0, from[0] + from[2] - x1, y1 - y0);
}

} // namespace

void HiddenClear::hold(const Color4B& color, int width, int height)
{
    _held = true;
    _color = color;
    _whole = {0, 0, width, height};
    _left[0] = _whole;
    _count = 1;
}

bool HiddenClear::cover(const Box& box)
{
    if (!_held) {
        return false;
    }
    // Built aside, so running out of room leaves the held pieces as they were.
    Boxes next{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < _count; ++i) {
        if (!subtract(_left[i], box, next, count)) {
            return false;
        }
    }
    _left = next;
    _count = count;
    return true;
}

void HiddenClear::settle(SDL_Renderer* renderer, const std::optional<Box>& clip)
{
    if (!_held) {
        return;
    }
    _held = false;
    if (_count == 0) {
        return;
    }
    // The clear ignores the current clip, which would otherwise cut the fills short.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, _color.r, _color.g, _color.b, _color.a);
    // Nothing was cut away, so one plain clear does it.
    if (_count == 1 && _left[0] == _whole) {
        SDL_RenderClear(renderer);
    } else {
        for (std::size_t i = 0; i < _count; ++i) {
            const SDL_Rect r{_left[i][0], _left[i][1], _left[i][2], _left[i][3]};
            SDL_RenderFillRect(renderer, &r);
        }
    }
    if (clip) {
        const SDL_Rect r{(*clip)[0], (*clip)[1], (*clip)[2], (*clip)[3]};
        SDL_RenderSetClipRect(renderer, &r);
    }
}

} // namespace eng::sdl
