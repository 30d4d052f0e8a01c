#include "backends/sdl/SdlRenderer.h"

#include "backends/sdl/ViewMapping.h"
#include "engine/renderer/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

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
}

SdlRenderer::~SdlRenderer()
{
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
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);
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
    if (vertices.empty() || indices.empty()) {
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
    const ViewMapping view(_outWidth, _outHeight, _scaleMode);
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        const Vec2 p = view.designToWindow(v.position);
        out.push_back({{p.x, p.y},
                       {v.color.r, v.color.g, v.color.b, v.color.a},
                       {std::clamp(v.texCoord.x, 0.0f, 1.0f), std::clamp(v.texCoord.y, 0.0f, 1.0f)}});
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, sdlTexture, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size() / 3 * 3));
    ++_callsThisFrame;
}

void SdlRenderer::endFrame()
{
    if (_endFrameHook && !_inHook) {
        _inHook = true;
        _endFrameHook(*this);
        _inHook = false;
    }
    if (_present) {
        SDL_RenderPresent(_renderer);
    }
}

RgbaImage SdlRenderer::readPixels() const
{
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
