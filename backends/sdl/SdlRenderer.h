#pragma once

#include "backends/sdl/HiddenClear.h"
#include "backends/sdl/RgbaImage.h"
#include "backends/sdl/TurnedCopies.h"
#include "backends/sdl/ViewMapping.h"
#include "engine/renderer/Renderer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng::sdl {

struct TextureSlot;
struct QuadCopy;

// Draws engine geometry with SDL_RenderGeometry, consecutive draws that share texture,
// blend mode and clip in one call. On SDL's software renderer, quads that SDL's rectangle
// calls draw the same and faster (see FastPaths) go that way instead, in their place in the
// drawing order. Draws that are wholly transparent are left out. The 800 x 480 design area covers the output as the
// scale mode says (stretched by default), at the output's real size. Each picture becomes
// an SDL texture on first use, kept in the picture's backend slot; the textures die with
// this renderer. Clips become SDL's clip rectangle through the same mapping as the vertices.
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
    RgbaImage readPixels();
    // Sends the gathered draws to SDL; endFrame, clip changes and reads do it themselves.
    void flush();

    void setScaleMode(ScaleMode mode) { _scaleMode = mode; }

    std::size_t drawCallsThisFrame() const { return _callsThisFrame; }
    // Of those, the rectangle calls of the fast paths.
    std::size_t copiesThisFrame() const { return _copiesThisFrame; }

    // Quads drawn with SDL's rectangle calls instead of triangles. The software renderer
    // takes the ones measured faster there; an accelerated one none. (SDL itself already
    // fills upright one-colour untextured quads as rectangles, so fills gain nothing.)
    struct FastPaths {
        bool fills = false;        // untextured upright quads: SDL_RenderFillRect
        bool copies = false;       // upright untinted pictures: SDL_RenderCopy
        bool tintedCopies = false; // upright pictures tinted or added: the same with colour and alpha mods
        bool turns = false;        // turned pictures: SDL_RenderCopyEx with an angle
        bool turnCache = false;    // turned copies asked for again drawn from their last turn (TurnedCopies)
        bool heldClear = false;    // the clear left out where opaque pictures cover it (HiddenClear)
        bool any() const { return fills || copies || tintedCopies || turns; }
        static FastPaths all() { return {true, true, true, true, true, true}; }
        static FastPaths measured() { return {false, true, true, true, true, true}; }
    };
    void setFastPaths(const FastPaths& paths) { _fastPaths = paths; }
    const FastPaths& fastPaths() const { return _fastPaths; }
    std::size_t texturesMade() const { return _slots.size(); }
    // Turned copies kept for the next frames.
    std::size_t turnsKept() const { return _turned ? _turned->size() : 0; }

protected:
    void clipChanged(const std::optional<Rect>& clip) override;

private:
    ViewMapping mapping() const;
    SDL_Texture* whiteTexture();
    // Draws one quad with a rectangle call when a fast path takes it; false otherwise.
    // `corners` are the quad's positions in output pixels.
    bool copyQuad(SDL_Texture* sdlTexture, const Texture2D* texture, std::span<const Vertex, 4> quad,
                  const std::array<Vec2, 4>& corners);
    // Whether the held clear keeps out of `target` (output pixels: left, top, width, height),
    // which an opaque copy is about to set whole.
    bool coverClear(const std::array<float, 4>& target);
    // Clears what the held clear still has to.
    void settleClear();
    // The slot's opaque picture in the output's layout (null when it cannot be made).
    SDL_Texture* outputLayoutFor(TextureSlot& slot, const Texture2D& picture);
    // Draws a turned copy through `_turned`; false when it is for the caller to draw.
    bool turnFromCache(SDL_Texture* sdlTexture, const TextureSlot* slot, const QuadCopy& copy, int flip);
    // Whether any of the quad can land inside the output and the clip.
    bool onScreen(const std::array<Vec2, 4>& corners) const;
    void addToBatch(SDL_Texture* sdlTexture, std::span<const Vertex> vertices, std::span<const int> indices);
    void* textureFor(const Texture2D& texture);

    SDL_Renderer* _renderer;
    bool _present;
    std::uint64_t _serial;
    float _outWidth = 1.0f;
    float _outHeight = 1.0f;
    ScaleMode _scaleMode = ScaleMode::Stretch;
    std::size_t _callsThisFrame = 0;
    std::size_t _copiesThisFrame = 0;
    std::vector<std::weak_ptr<TextureSlot>> _slots;
    std::function<void(SdlRenderer&)> _endFrameHook;
    bool _inHook = false;
    bool _clipEmpty = false;
    // What the clip leaves of the output, in output pixels: left, top, right, bottom.
    std::array<float, 4> _visible{};
    SDL_Texture* _white = nullptr;
    HiddenClear _clear;
    // The clip last given to SDL, in output pixels.
    std::optional<HiddenClear::Box> _sdlClip;
    std::unique_ptr<TurnedCopies> _turned;
    FastPaths _fastPaths;
    std::uint32_t _textureFormat;
    // The software output's pixel layout when it has no alpha (0: not known).
    std::uint32_t _outputFormat = 0;
    SDL_Texture* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Alpha;
    std::vector<SDL_Vertex> _batchVertices;
    std::vector<int> _batchIndices;
};

} // namespace eng::sdl
