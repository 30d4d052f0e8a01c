#pragma once

#include "backends/sdl/RgbaImage.h"
#include "backends/sdl/ViewMapping.h"
#include "engine/renderer/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace eng::sdl {

struct TextureSlot;

// Draws engine geometry with SDL_RenderGeometry. The 800 x 480 design area covers the
// output as the scale mode says (stretched by default), at the output's real size. Each picture becomes an SDL texture on first use,
// kept in the picture's backend slot; the textures die with this renderer.
class SdlRenderer : public Renderer {
public:
    // Does not own `renderer`. With `present`, endFrame shows the frame (a window).
    SdlRenderer(SDL_Renderer* renderer, bool present);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Color4B& clearColor) override;
    void drawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void endFrame() override;

    // Runs at the end of every frame, before it is shown: overlays draw, captures read.
    void setEndFrameHook(std::function<void(SdlRenderer&)> hook) { _endFrameHook = std::move(hook); }

    // What has been drawn so far this frame, at output size.
    RgbaImage readPixels() const;

    void setScaleMode(ScaleMode mode) { _scaleMode = mode; }

    std::size_t drawCallsThisFrame() const { return _callsThisFrame; }
    std::size_t texturesMade() const { return _slots.size(); }

private:
    void* textureFor(const Texture2D& texture);

    SDL_Renderer* _renderer;
    bool _present;
    std::uint64_t _serial;
    float _outWidth = 1.0f;
    float _outHeight = 1.0f;
    ScaleMode _scaleMode = ScaleMode::Stretch;
    std::size_t _callsThisFrame = 0;
    std::vector<std::weak_ptr<TextureSlot>> _slots;
    std::function<void(SdlRenderer&)> _endFrameHook;
    bool _inHook = false;
};

} // namespace eng::sdl
