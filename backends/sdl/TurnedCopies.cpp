/*
 * Caches rotated sprite copies as textures, so that repeated ones become plain unrotated blits. A
 * draw looks its shape up in the cache; a miss is counted frame by frame until the shape has
 * earned a texture, which is then rendered off screen, read back and trimmed. The frame counter
 * links the two maps: draws stamp it on what they touch, and the end of the frame discards stale
 * stamps before advancing it. The end-of-frame call must therefore follow the draws of each frame,
 * or no shape ever reaches the cache.
 */
#include "backends/sdl/TurnedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace eng::sdl {

namespace {

// Enough for the bullets, aircraft and particles of the busiest frames many times over.
constexpr std::size_t kMaxEntries = 4096;
// 4 << 20 is 4,194,304 texels, or 16 MiB at four bytes each.
constexpr std::size_t kMaxPixels = std::size_t{4} << 20;
// Room around SDL's turned bounds, which it rounds its own way.
constexpr int kMargin = 3;
// Consecutive frames a copy is drawn in before it is turned into the cache.
constexpr std::uint64_t kFramesBeforeTurning = 3;

// The shifted seed makes the order of the values count, so swapping two fields of a key normally
// gives another hash.
std::size_t mix(std::size_t seed, std::uint64_t value)
{
    return seed ^ (std::hash<std::uint64_t>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// The bounds of the texels that are not all zero; empty when there are none. A texel of
// zeros changes nothing in any blend mode, with any mods.
std::array<int, 4> covered(const std::vector<std::uint32_t>& texels, int width, int height)
{
    int x0 = width;
    int y0 = height;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            if (row[x] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // x1 stays -1 when no texel was set, and the zero width tells turn() to keep no texture.
    // Columns 3 to 5 give x = 3 and width 5 - 3 + 1 = 3.
    return x1 < 0 ? std::array<int, 4>{0, 0, 0, 0} : std::array<int, 4>{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A texture's colour and alpha mods and blend mode, read and put back or passed on.
struct Mods {
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;

    static Mods of(SDL_Texture* texture)
    {
        Mods m;
        SDL_GetTextureColorMod(texture, &m.r, &m.g, &m.b);
        SDL_GetTextureAlphaMod(texture, &m.a);
        SDL_GetTextureBlendMode(texture, &m.blend);
        return m;
    }
    void applyTo(SDL_Texture* texture) const
    {
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetTextureBlendMode(texture, blend);
    }
};

} // namespace

std::size_t TurnedCopies::KeyHash::operator()(const Key& key) const
{
    std::size_t h = std::hash<std::uint64_t>{}(key.textureId);
    for (const int v : key.source) {
        h = mix(h, static_cast<std::uint64_t>(v));
    }
    // Width fills the high 32 bits and height the low ones; the unsigned cast keeps a negative
    // height from spreading into the width.
    h = mix(h, static_cast<std::uint64_t>(key.size[0]) << 32 | static_cast<std::uint32_t>(key.size[1]));
    h = mix(h, key.angleBits);
    return mix(h, static_cast<std::uint64_t>(key.flip));
}

TurnedCopies::TurnedCopies(SDL_Renderer* renderer) : _renderer(renderer) {}

// Must run while the renderer is still alive, since SDL destroys a renderer's textures along with
// it.
TurnedCopies::~TurnedCopies()
{
    for (auto& [key, entry] : _entries) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

TurnedCopies::Key TurnedCopies::keyOf(const Copy& copy)
{
    Key key;
    key.textureId = copy.textureId;
    key.source = copy.source;
    // The target's position is left out, so a sprite that moves without turning or resizing keeps
    // hitting the same entry.
    key.size = {copy.target[2], copy.target[3]};
    // The exact angle: a rounded one would turn to other pixels. (memcpy, not bit_cast: the
    // browser build's library has no bit_cast.)
    static_assert(sizeof key.angleBits == sizeof copy.angle);
    std::memcpy(&key.angleBits, &copy.angle, sizeof key.angleBits);
    key.flip = copy.flip;
    return key;
}

bool TurnedCopies::draw(SDL_Texture* texture, const Copy& copy)
{
    if (_broken) {
        return false;
    }
    _asked = true;
    const Key key = keyOf(copy);
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        // Turned for a few frames only, a copy costs more through the cache than without it.
        Sightings& seen = _seen[key];
        // Counts frames, not draws: a shape drawn in frames 5, 6 and 7 reaches 3 in frame 7 and is
        // turned then, while a second draw within frame 6 matches neither branch. A gap starts the
        // count again at 1.
        if (seen.last + 1 == _frame) {
            ++seen.frames;
            seen.last = _frame;
        } else if (seen.last != _frame) {
            seen = {_frame, 1};
        }
        if (seen.frames < kFramesBeforeTurning) {
            return false;
        }
        // Tested before turning, so the last copy let in may take the texel total past its bound.
        // A full cache refuses new shapes until endFrame() frees some.
        if (_entries.size() >= kMaxEntries || _pixels >= kMaxPixels) {
            return false;
        }
        Entry entry;
        if (!turn(texture, copy, entry)) {
            return false;
        }
        // The reference `seen` dies here and must not be used below.
        _seen.erase(key);
        found = _entries.emplace(key, entry).first;
    }
    Entry& entry = found->second;
    entry.lastFrame = _frame;
    // Nothing to paint still counts as drawn, which spares the caller a turn without visible
    // result.
    if (entry.texture == nullptr) {
        return true;
    }
    // Mods are not part of the key, so draws sharing an entry may differ in tint, alpha or
    // blending; they are copied afresh each time.
    Mods::of(texture).applyTo(entry.texture);
    const SDL_Rect source{entry.trimmed[0], entry.trimmed[1], entry.trimmed[2], entry.trimmed[3]};
    // Puts the trimmed part where it would have fallen in the full turn: with target x 200, offset
    // 10 and trimmed x 12, it lands at 202.
    const SDL_Rect target{copy.target[0] - entry.offset[0] + entry.trimmed[0],
                          copy.target[1] - entry.offset[1] + entry.trimmed[1], entry.trimmed[2], entry.trimmed[3]};
    return SDL_RenderCopy(_renderer, entry.texture, &source, &target) == 0;
}

bool TurnedCopies::turn(SDL_Texture* texture, const Copy& copy, Entry& entry)
{
    const int w = copy.target[2];
    const int h = copy.target[3];
    const double radians = copy.angle * std::numbers::pi / 180.0;
    const double c = std::abs(std::cos(radians));
    const double s = std::abs(std::sin(radians));
    const int turnedW = static_cast<int>(std::ceil(w * c + h * s));
    const int turnedH = static_cast<int>(std::ceil(w * s + h * c));
    // Half the growth goes on each side, so the centre of rotation stays in the middle. A 32 x 32
    // copy at 45 degrees spans 45.25, rounded up to 46, giving (46 - 32 + 1) / 2 + 3 = 10 and a
    // texture 52 wide. A side that shrinks adds only the margin.
    const int mx = std::max(0, (turnedW - w + 1) / 2) + kMargin;
    const int my = std::max(0, (turnedH - h + 1) / 2) + kMargin;
    const int tw = w + 2 * mx;
    const int th = h + 2 * my;
    SDL_Texture* turned = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (turned == nullptr) {
        // A renderer that cannot make or select a target texture is not asked again: draw()
        // returns false from now on.
        _broken = true;
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, turned) != 0) {
        SDL_DestroyTexture(turned);
        _broken = true;
        return false;
    }
    Uint8 dr = 0;
    Uint8 dg = 0;
    Uint8 db = 0;
    Uint8 da = 0;
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(_renderer, &dr, &dg, &db, &da);
    SDL_GetRenderDrawBlendMode(_renderer, &drawBlend);
    const Mods asked = Mods::of(texture);

    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    // Texels the turn does not reach must be zero, because covered() trims by that.
    SDL_RenderClear(_renderer);
    // Copied without blending onto nothing, SDL's turn leaves exactly the texels it turned,
    // which it would have blended onto the output.
    Mods{255, 255, 255, 255, SDL_BLENDMODE_NONE}.applyTo(texture);
    const SDL_Rect source{copy.source[0], copy.source[1], copy.source[2], copy.source[3]};
    const SDL_Rect placed{mx, my, w, h};
    int failed = SDL_RenderCopyEx(_renderer, texture, &source, &placed, copy.angle, nullptr,
                                  static_cast<SDL_RendererFlip>(copy.flip));
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th));
    // Reads the current target, so it has to come before the previous one is put back.
    failed |= SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, texels.data(), tw * 4);
    SDL_SetRenderTarget(_renderer, previous);

    asked.applyTo(texture);
    SDL_SetRenderDrawBlendMode(_renderer, drawBlend);
    SDL_SetRenderDrawColor(_renderer, dr, dg, db, da);
    // Checked only after the target, mods and draw colour are restored, so a failure leaves the
    // renderer as it was. `_broken` stays unset, and a later draw may try again.
    if (failed != 0) {
        SDL_DestroyTexture(turned);
        return false;
    }
    entry.trimmed = covered(texels, tw, th);
    entry.offset = {mx, my};
    if (entry.trimmed[2] == 0) {
        SDL_DestroyTexture(turned);
        turned = nullptr;
    }
    entry.texture = turned;
    // Counts the untrimmed size, even when no texture is kept; endFrame() subtracts the same
    // figure, rebuilt from offset and size.
    _pixels += static_cast<std::size_t>(tw) * static_cast<std::size_t>(th);
    return true;
}

void TurnedCopies::endFrame()
{
    if (!_asked) {
        return;
    }
    _asked = false;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // In frame 10, an entry last drawn in frame 8 goes and one from frame 9 stays.
        if (it->second.lastFrame + 1 < _frame) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            _pixels -= static_cast<std::size_t>(it->second.offset[0] * 2 + it->first.size[0]) *
                       static_cast<std::size_t>(it->second.offset[1] * 2 + it->first.size[1]);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    // A shape missing from this frame has broken its run, so its count is worthless.
    std::erase_if(_seen, [this](const auto& seen) { return seen.second.last < _frame; });
    ++_frame;
}

} // namespace eng::sdl
