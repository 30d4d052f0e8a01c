#include "backends/sdl/SdlRenderer.h"

#include "backends/sdl/QuadCopy.h"
#include "backends/sdl/SoftwareCanvas.h"
#include "backends/sdl/ViewMapping.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"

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
    // Every texel has full alpha: blending it changes nothing, copying it is the same.
    bool opaque = false;
    // Unlike the texture's address, never used again by another picture.
    std::uint64_t id = 0;
    // An opaque picture again in the output's own layout, made when first copied whole-pixel
    // unscaled: SDL copies its rows as they are instead of converting every texel.
    SDL_Texture* outputLayout = nullptr;

    TextureSlot() = default;
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;
    ~TextureSlot() { destroy(); }
    void destroy()
    {
        for (SDL_Texture** made : {&texture, &outputLayout}) {
            if (*made != nullptr) {
                SDL_DestroyTexture(*made);
                *made = nullptr;
            }
        }
    }
};

namespace {

std::uint64_t nextSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}

// Pictures are RGBA bytes; `format` is what the texture keeps, converted on the way in.
SDL_Texture* makeTexture(SDL_Renderer* renderer, const Texture2D& picture, std::uint32_t format,
                         int access = SDL_TEXTUREACCESS_STATIC)
{
    const int w = picture.getPixelsWide();
    const int h = picture.getPixelsHigh();
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, access, w, h);
    if (texture == nullptr) {
        std::fprintf(stderr, "texture %s: %s\n", picture.getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, nullptr, picture.getPixels().data(), w * 4);
    } else {
        std::vector<std::uint8_t> converted(picture.getPixels().size());
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, picture.getPixels().data(), w * 4, format, converted.data(),
                          w * 4);
        SDL_UpdateTexture(texture, nullptr, converted.data(), w * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool present)
    : _renderer(renderer), _present(present), _serial(nextSerial()), _textureFormat(SDL_PIXELFORMAT_RGBA32)
{
    // SDL's software renderer blits plain rectangles far faster than it fills triangles;
    // on a GPU one batched call is cheaper than many copies.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr && std::string_view(info.name) == "software") {
        _fastPaths = FastPaths::measured();
        _turned = std::make_unique<TurnedCopies>(renderer);
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        _outputFormat = window != nullptr ? SDL_GetWindowPixelFormat(window) : SoftwareCanvas::kPixelFormat;
        if (SDL_BYTESPERPIXEL(_outputFormat) != 4 || SDL_ISPIXELFORMAT_ALPHA(_outputFormat)) {
            _outputFormat = 0;
        }
        // It blits ARGB pictures onto a window's XRGB pixels faster than RGBA ones (measured).
        _textureFormat = SDL_PIXELFORMAT_ARGB8888;
    }
}

SdlRenderer::~SdlRenderer()
{
    _turned.reset();
    if (_white != nullptr) {
        SDL_DestroyTexture(_white);
    }
    for (const std::weak_ptr<TextureSlot>& weak : _slots) {
        if (const std::shared_ptr<TextureSlot> slot = weak.lock()) {
            if (slot->owner == _serial) {
                slot->destroy();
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
    _copiesThisFrame = 0;
    _batchVertices.clear();
    _batchIndices.clear();
    // The clear covers the whole output whatever clip is in force; the clip comes back after,
    // mapped again in case the output changed size.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    if (_scaleMode == ScaleMode::Fit) {
        // The bars stay plain black; only the game's rectangle takes the scene's colour.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        const ViewMapping view = mapping();
        const SDL_Rect game{static_cast<int>(std::lround(view.offsetX())), static_cast<int>(std::lround(view.offsetY())),
                            static_cast<int>(std::lround(Director::kDesignWidth * view.scaleX())),
                            static_cast<int>(std::lround(Director::kDesignHeight * view.scaleY()))};
        SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderFillRect(_renderer, &game);
    } else if (_fastPaths.heldClear) {
        _clear.hold(clearColor, static_cast<int>(_outWidth), static_cast<int>(_outHeight));
    } else {
        SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderClear(_renderer);
    }
    clipChanged(currentClip());
}

ViewMapping SdlRenderer::mapping() const
{
    return ViewMapping(_outWidth, _outHeight, _scaleMode);
}

void SdlRenderer::clipChanged(const std::optional<Rect>& asked)
{
    flush();
    _clipEmpty = false;
    _visible = {0.0f, 0.0f, _outWidth, _outHeight};
    // Fitted, nothing draws into the bars: the design area clips whatever else does.
    std::optional<Rect> clip = asked;
    if (_scaleMode == ScaleMode::Fit) {
        const Rect design{0.0f, 0.0f, Director::kDesignWidth, Director::kDesignHeight};
        if (!clip) {
            clip = design;
        } else {
            const float x0 = std::max(clip->getMinX(), 0.0f);
            const float y0 = std::max(clip->getMinY(), 0.0f);
            const float x1 = std::min(clip->getMaxX(), design.getMaxX());
            const float y1 = std::min(clip->getMaxY(), design.getMaxY());
            clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
    }
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        _sdlClip.reset();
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
    _sdlClip = HiddenClear::Box{x0, y0, x1 - x0, y1 - y0};
    _visible = {std::max(_visible[0], static_cast<float>(x0)), std::max(_visible[1], static_cast<float>(y0)),
                std::min(_visible[2], static_cast<float>(x1)), std::min(_visible[3], static_cast<float>(y1))};
}

void* SdlRenderer::textureFor(const Texture2D& picture)
{
    auto* slot = static_cast<TextureSlot*>(picture.getBackendData());
    if (slot != nullptr && slot->owner == _serial) {
        return slot->texture;
    }
    auto fresh = std::make_shared<TextureSlot>();
    fresh->owner = _serial;
    fresh->id = nextSerial();
    fresh->texture = makeTexture(_renderer, picture, _textureFormat);
    const std::vector<std::uint8_t>& pixels = picture.getPixels();
    fresh->opaque = !pixels.empty();
    for (std::size_t i = 3; i < pixels.size() && fresh->opaque; i += 4) {
        fresh->opaque = pixels[i] == 255;
    }
    _slots.erase(std::remove_if(_slots.begin(), _slots.end(),
                                [](const std::weak_ptr<TextureSlot>& w) { return w.expired(); }),
                 _slots.end());
    _slots.push_back(fresh);
    SDL_Texture* texture = fresh->texture;
    picture.setBackendData(std::move(fresh));
    return texture;
}

namespace {

constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 2, 1, 3};

bool invisible(std::span<const Vertex> vertices)
{
    return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a == 0; });
}

// Quads one after another, each in drawQuad's order: what sprites, labels, tiles and
// particles hand over.
bool quadsOnly(std::span<const Vertex> vertices, std::span<const int> indices)
{
    if (vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) {
        return false;
    }
    for (std::size_t q = 0; q < indices.size() / 6; ++q) {
        const int base = static_cast<int>(q * 4);
        for (std::size_t i = 0; i < 6; ++i) {
            if (indices[q * 6 + i] != base + kQuadIndices[i]) {
                return false;
            }
        }
    }
    return true;
}

SDL_BlendMode sdlBlend(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

} // namespace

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
    // No alpha adds nothing and covers nothing, in either blend mode.
    if (invisible(vertices)) {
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
    if (!_fastPaths.any() || !quadsOnly(vertices, indices)) {
        addToBatch(sdlTexture, vertices, indices);
        return;
    }
    const ViewMapping view = mapping();
    for (std::size_t q = 0; q < vertices.size() / 4; ++q) {
        const std::span<const Vertex, 4> quad = vertices.subspan(q * 4).first<4>();
        if (invisible(quad)) {
            continue;
        }
        const std::array<Vec2, 4> corners{view.designToWindow(quad[0].position), view.designToWindow(quad[1].position),
                                          view.designToWindow(quad[2].position), view.designToWindow(quad[3].position)};
        if (onScreen(corners) && !copyQuad(sdlTexture, texture, quad, corners)) {
            addToBatch(sdlTexture, quad, kQuadIndices);
        }
    }
}

void SdlRenderer::addToBatch(SDL_Texture* sdlTexture, std::span<const Vertex> vertices, std::span<const int> indices)
{
    settleClear();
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

bool SdlRenderer::onScreen(const std::array<Vec2, 4>& corners) const
{
    // SDL turns a copy before it clips it; a quad wholly off screen or outside the clip
    // covers no pixel (a pixel of margin for rounding).
    const auto [x0, x1] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [y0, y1] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return x1 > _visible[0] - 1.0f && y1 > _visible[1] - 1.0f && x0 < _visible[2] + 1.0f && y0 < _visible[3] + 1.0f;
}

bool SdlRenderer::copyQuad(SDL_Texture* sdlTexture, const Texture2D* texture, std::span<const Vertex, 4> quad,
                           const std::array<Vec2, 4>& corners)
{
    const std::array<int, 2> texels =
        texture != nullptr ? std::array<int, 2>{texture->getPixelsWide(), texture->getPixelsHigh()} : std::array<int, 2>{0, 0};
    const std::optional<QuadCopy> copy = QuadCopy::plan(corners, quad, texels);
    if (!copy) {
        return false;
    }
    const Color4B c = copy->color;
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && blendMode() == BlendMode::Alpha;
    const bool taken = copy->kind == QuadCopy::Kind::Fill   ? _fastPaths.fills
                       : copy->kind == QuadCopy::Kind::Turn ? _fastPaths.turns
                       : plain                              ? _fastPaths.copies
                                                            : _fastPaths.tintedCopies;
    if (!taken) {
        return false;
    }
    flush();
    const SDL_FRect target{copy->target[0], copy->target[1], copy->target[2], copy->target[3]};
    auto* slot = texture != nullptr ? static_cast<TextureSlot*>(texture->getBackendData()) : nullptr;
    // An opaque picture copied upright at full alpha needs no blending: SDL copies its rows.
    const bool replace = copy->kind == QuadCopy::Kind::Copy && plain && c.a == 255 && slot != nullptr && slot->opaque;
    const bool whole = replace && !copy->flipX && !copy->flipY && copy->source[2] == static_cast<int>(target.w) &&
                       copy->source[3] == static_cast<int>(target.h);
    if (!whole || !coverClear(copy->target)) {
        settleClear();
    }
    if (copy->kind == QuadCopy::Kind::Fill) {
        // Opaque over alpha is a plain fill, which SDL does without blending.
        const bool opaque = c.a == 255 && blendMode() == BlendMode::Alpha;
        SDL_SetRenderDrawBlendMode(_renderer, opaque ? SDL_BLENDMODE_NONE : sdlBlend(blendMode()));
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &target);
        ++_callsThisFrame;
        ++_copiesThisFrame;
        return true;
    }
    const SDL_Rect source{copy->source[0], copy->source[1], copy->source[2], copy->source[3]};
    int flip = SDL_FLIP_NONE;
    flip |= copy->flipX ? SDL_FLIP_HORIZONTAL : 0;
    flip |= copy->flipY ? SDL_FLIP_VERTICAL : 0;
    if (whole) {
        if (SDL_Texture* rows = outputLayoutFor(*slot, *texture)) {
            SDL_RenderCopyF(_renderer, rows, &source, &target);
            ++_callsThisFrame;
            ++_copiesThisFrame;
            return true;
        }
    }
    SDL_SetTextureBlendMode(sdlTexture, replace ? SDL_BLENDMODE_NONE : sdlBlend(blendMode()));
    SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdlTexture, c.a);
    if (copy->kind == QuadCopy::Kind::Copy && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(_renderer, sdlTexture, &source, &target);
    } else if (!turnFromCache(sdlTexture, slot, *copy, flip)) {
        SDL_RenderCopyExF(_renderer, sdlTexture, &source, &target, copy->angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    // Batched triangles carry their colour in the vertices; the texture stays unmodulated.
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    ++_callsThisFrame;
    ++_copiesThisFrame;
    return true;
}

bool SdlRenderer::coverClear(const std::array<float, 4>& target)
{
    if (!_clear.held()) {
        return false;
    }
    // What the copy sets: its target inside the output and the clip.
    const int x0 = static_cast<int>(std::max(target[0], _visible[0]));
    const int y0 = static_cast<int>(std::max(target[1], _visible[1]));
    const int x1 = static_cast<int>(std::min(target[0] + target[2], _visible[2]));
    const int y1 = static_cast<int>(std::min(target[1] + target[3], _visible[3]));
    return _clear.cover({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

void SdlRenderer::settleClear()
{
    if (_clear.held()) {
        flush();
        _clear.settle(_renderer, _sdlClip);
    }
}

SDL_Texture* SdlRenderer::outputLayoutFor(TextureSlot& slot, const Texture2D& picture)
{
    if (slot.outputLayout == nullptr && _outputFormat != 0) {
        // Streaming: SDL keeps a static texture without alpha run-length coded.
        slot.outputLayout = makeTexture(_renderer, picture, _outputFormat, SDL_TEXTUREACCESS_STREAMING);
        if (slot.outputLayout != nullptr) {
            SDL_SetTextureBlendMode(slot.outputLayout, SDL_BLENDMODE_NONE);
        }
    }
    return slot.outputLayout;
}

bool SdlRenderer::turnFromCache(SDL_Texture* sdlTexture, const TextureSlot* slot, const QuadCopy& copy, int flip)
{
    if (copy.kind != QuadCopy::Kind::Turn || !_fastPaths.turnCache || !_turned || slot == nullptr) {
        return false;
    }
    TurnedCopies::Copy turn;
    turn.textureId = slot->id;
    turn.source = copy.source;
    for (std::size_t i = 0; i < 4; ++i) {
        turn.target[i] = static_cast<int>(copy.target[i]);
    }
    turn.angle = copy.angle;
    turn.flip = flip;
    return _turned->draw(sdlTexture, turn);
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
    settleClear();
    flush();
    if (_endFrameHook && !_inHook) {
        _inHook = true;
        _endFrameHook(*this);
        _inHook = false;
        flush();
    }
    if (_turned) {
        _turned->endFrame();
    }
    if (_present) {
        SDL_RenderPresent(_renderer);
    }
}

RgbaImage SdlRenderer::readPixels()
{
    settleClear();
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
