#include "backends/sdl/SdlRenderer.h"

#include "backends/sdl/ViewMapping.h"
#include "engine/renderer/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace eng::sdl {

// Lives in a picture's backend slot. The renderer that made the texture destroys it
// when it goes first, so a slot never frees a texture twice.
struct TextureSlot {
    SDL_Texture* texture = nullptr;
    std::uint64_t owner = 0;

    TextureSlot() = default;
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;
    ~TextureSlot()
    {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
};

namespace {

std::uint64_t nextSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, const Texture2D& picture)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture.getPixelsWide(), picture.getPixelsHigh());
    if (texture == nullptr) {
        std::fprintf(stderr, "texture %s: %s\n", picture.getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, picture.getPixels().data(), picture.getPixelsWide() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool present)
    : _renderer(renderer), _present(present), _serial(nextSerial())
{
    // SDL's software renderer blits plain rectangles far faster than it fills triangles;
    // on a GPU one batched call is cheaper than many copies.
    SDL_RendererInfo info{};
    _copyRectangles = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
                      std::string_view(info.name) == "software";
}

SdlRenderer::~SdlRenderer()
{
    if (_white != nullptr) {
        SDL_DestroyTexture(_white);
    }
    for (const std::weak_ptr<TextureSlot>& weak : _slots) {
        if (const std::shared_ptr<TextureSlot> slot = weak.lock()) {
            if (slot->owner == _serial && slot->texture != nullptr) {
                SDL_DestroyTexture(slot->texture);
                slot->texture = nullptr;
            }
        }
    }
}

void SdlRenderer::beginFrame(const Color4B& clearColor)
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _outWidth = static_cast<float>(std::max(w, 1));
    _outHeight = static_cast<float>(std::max(h, 1));
    _callsThisFrame = 0;
    _batchVertices.clear();
    _batchIndices.clear();
    // The clear covers the whole output whatever clip is in force; the clip comes back after,
    // mapped again in case the output changed size.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);
    clipChanged(currentClip());
}

ViewMapping SdlRenderer::mapping() const
{
    return ViewMapping(_outWidth, _outHeight, _scaleMode);
}

void SdlRenderer::clipChanged(const std::optional<Rect>& clip)
{
    flush();
    _clipEmpty = false;
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Rounded to the nearest pixel edge, so clips that share an edge in design points share it
    // on screen. Design y grows upwards, output rows downwards.
    const ViewMapping view = mapping();
    const Vec2 topLeft = view.designToWindow({clip->getMinX(), clip->getMaxY()});
    const Vec2 bottomRight = view.designToWindow({clip->getMaxX(), clip->getMinY()});
    const int x0 = static_cast<int>(std::lround(topLeft.x));
    const int y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x));
    const int y1 = static_cast<int>(std::lround(bottomRight.y));
    // SDL takes an empty rectangle as "no clip", so an empty clip is kept here and draws nothing.
    if (x1 <= x0 || y1 <= y0) {
        _clipEmpty = true;
        return;
    }
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void* SdlRenderer::textureFor(const Texture2D& picture)
{
    auto* slot = static_cast<TextureSlot*>(picture.getBackendData());
    if (slot != nullptr && slot->owner == _serial) {
        return slot->texture;
    }
    auto fresh = std::make_shared<TextureSlot>();
    fresh->owner = _serial;
    fresh->texture = makeTexture(_renderer, picture);
    _slots.erase(std::remove_if(_slots.begin(), _slots.end(),
                                [](const std::weak_ptr<TextureSlot>& w) { return w.expired(); }),
                 _slots.end());
    _slots.push_back(fresh);
    SDL_Texture* texture = fresh->texture;
    picture.setBackendData(std::move(fresh));
    return texture;
}

void SdlRenderer::drawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices)
{
    if (vertices.empty() || indices.empty() || _clipEmpty) {
        return;
    }
    // Indices outside the vertex list would read past it.
    const int count = static_cast<int>(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; })) {
        return;
    }
    SDL_Texture* sdlTexture = texture != nullptr ? static_cast<SDL_Texture*>(textureFor(*texture)) : nullptr;
    if (texture != nullptr && sdlTexture == nullptr) {
        return;
    }
    // SDL draws untextured geometry with alpha blending whatever the draw blend mode says;
    // a white texel takes the blend mode and leaves the colour as it is.
    if (sdlTexture == nullptr && blendMode() != BlendMode::Alpha) {
        sdlTexture = whiteTexture();
    }
    if (_copyRectangles && sdlTexture != nullptr && blendMode() == BlendMode::Alpha &&
        copyRectangle(sdlTexture, *texture, vertices, indices)) {
        return;
    }
    if (!_batchIndices.empty() && (sdlTexture != _batchTexture || blendMode() != _batchBlend)) {
        flush();
    }
    _batchTexture = sdlTexture;
    _batchBlend = blendMode();
    const int base = static_cast<int>(_batchVertices.size());
    const ViewMapping view = mapping();
    for (const Vertex& v : vertices) {
        const Vec2 p = view.designToWindow(v.position);
        _batchVertices.push_back({{p.x, p.y},
                                  {v.color.r, v.color.g, v.color.b, v.color.a},
                                  {std::clamp(v.texCoord.x, 0.0f, 1.0f), std::clamp(v.texCoord.y, 0.0f, 1.0f)}});
    }
    for (const int i : indices.first(indices.size() / 3 * 3)) {
        _batchIndices.push_back(base + i);
    }
}

bool SdlRenderer::copyRectangle(SDL_Texture* sdlTexture, const Texture2D& texture, std::span<const Vertex> vertices,
                                std::span<const int> indices)
{
    // Only a quad in drawQuad's order, untinted, upright in the output and in the picture.
    static constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 2, 1, 3};
    if (vertices.size() != 4 || !std::equal(indices.begin(), indices.end(), kQuadIndices.begin(), kQuadIndices.end())) {
        return false;
    }
    const Color4B c = vertices[0].color;
    for (const Vertex& v : vertices) {
        if (v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != c.a) {
            return false;
        }
    }
    const ViewMapping view = mapping();
    const Vec2 bl = view.designToWindow(vertices[0].position);
    const Vec2 br = view.designToWindow(vertices[1].position);
    const Vec2 tl = view.designToWindow(vertices[2].position);
    const Vec2 tr = view.designToWindow(vertices[3].position);
    const Vec2 uvBl = vertices[0].texCoord;
    const Vec2 uvBr = vertices[1].texCoord;
    const Vec2 uvTl = vertices[2].texCoord;
    const Vec2 uvTr = vertices[3].texCoord;
    const auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (!same(bl.y, br.y) || !same(tl.y, tr.y) || !same(bl.x, tl.x) || !same(br.x, tr.x) || !same(uvBl.y, uvBr.y) ||
        !same(uvTl.y, uvTr.y) || !same(uvBl.x, uvTl.x) || !same(uvBr.x, uvTr.x)) {
        return false;
    }
    // The source must be whole texels, as atlas frames are.
    const float w = static_cast<float>(texture.getPixelsWide());
    const float h = static_cast<float>(texture.getPixelsHigh());
    const float u0 = std::min(uvBl.x, uvBr.x) * w;
    const float u1 = std::max(uvBl.x, uvBr.x) * w;
    const float v0 = std::min(uvTl.y, uvBl.y) * h;
    const float v1 = std::max(uvTl.y, uvBl.y) * h;
    const auto whole = [](float x) { return std::abs(x - std::round(x)) < 1e-2f; };
    if (!whole(u0) || !whole(u1) || !whole(v0) || !whole(v1) || u0 < 0.0f || v0 < 0.0f || u1 > w || v1 > h ||
        u1 - u0 < 1.0f || v1 - v0 < 1.0f) {
        return false;
    }
    const SDL_Rect source{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                          static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
    const SDL_FRect target{std::min(bl.x, br.x), std::min(tl.y, bl.y), std::abs(br.x - bl.x), std::abs(bl.y - tl.y)};
    // Mirrored on screen or in the picture (not both) is a flip.
    int flip = SDL_FLIP_NONE;
    if ((br.x < bl.x) != (uvBr.x < uvBl.x)) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((tl.y > bl.y) != (uvTl.y > uvBl.y)) {
        flip |= SDL_FLIP_VERTICAL;
    }
    flush();
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, c.a);
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(_renderer, sdlTexture, &source, &target);
    } else {
        SDL_RenderCopyExF(_renderer, sdlTexture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    ++_callsThisFrame;
    return true;
}

SDL_Texture* SdlRenderer::whiteTexture()
{
    if (_white == nullptr) {
        const std::uint8_t texel[4] = {255, 255, 255, 255};
        _white = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (_white != nullptr) {
            SDL_UpdateTexture(_white, nullptr, texel, 4);
        }
    }
    return _white;
}

void SdlRenderer::flush()
{
    if (_batchIndices.empty()) {
        _batchVertices.clear();
        return;
    }
    const SDL_BlendMode mode = _batchBlend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (_batchTexture != nullptr) {
        SDL_SetTextureBlendMode(_batchTexture, mode);
    }
    SDL_SetRenderDrawBlendMode(_renderer, mode);
    SDL_RenderGeometry(_renderer, _batchTexture, _batchVertices.data(), static_cast<int>(_batchVertices.size()),
                       _batchIndices.data(), static_cast<int>(_batchIndices.size()));
    ++_callsThisFrame;
    _batchVertices.clear();
    _batchIndices.clear();
}

void SdlRenderer::endFrame()
{
    flush();
    if (_endFrameHook && !_inHook) {
        _inHook = true;
        _endFrameHook(*this);
        _inHook = false;
        flush();
    }
    if (_present) {
        SDL_RenderPresent(_renderer);
    }
}

RgbaImage SdlRenderer::readPixels()
{
    flush();
    RgbaImage image;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return image;
    }
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) != 0) {
        image.pixels.clear();
        return image;
    }
    // The screen is opaque, whatever a window's back buffer keeps in its alpha bits.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    image.width = w;
    image.height = h;
    return image;
}

} // namespace eng::sdl
