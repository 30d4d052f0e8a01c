/*
 * Measures the software drawing of the peak scene against bare SDL loops that draw the same
 * triangles. drawBenchmarks steps the scene, draws it through the canvas's backend, records the
 * draw calls with CaptureRenderer and replays them through the backend and three BareLoop
 * variants. The director's renderer is shared state: it is swapped for each draw and put back
 * before the scene is stepped again. SoftwareDraw does the plain job for other runs, timing one
 * scene draw per frame and, when paired, a second one without the turn cache.
 */
#include "bench/DrawBench.h"

#include "bench/BenchSupport.h"
#include "bench/PeakScene.h"

#include "backends/sdl/SoftwareCanvas.h"
#include "backends/sdl/ViewMapping.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace bench {

namespace {

// The canvas, the bare surfaces and the view mapping share this size, so the variants fill the
// same number of pixels.
constexpr int kWidth = 800;
constexpr int kHeight = 480;

// Keeps what one frame asked to draw, call by call.
class CaptureRenderer : public eng::Renderer {
public:
    // Owns copies of the vertices and indices, because the spans passed to drawGeometry only
    // borrow their memory. The texture is a plain pointer and must outlive the recorded call.
    struct Call {
        const eng::Texture2D* texture = nullptr;
        std::vector<eng::Vertex> vertices;
        std::vector<int> indices;
        eng::BlendMode blend = eng::BlendMode::Alpha;
    };

    // Clearing here and not in endFrame keeps the recorded calls readable until the next captured
    // frame begins.
    void beginFrame(const eng::Color4B&) override { calls.clear(); }
    void drawGeometry(const eng::Texture2D* texture, std::span<const eng::Vertex> vertices,
                      std::span<const int> indices) override
    {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, blendMode()});
    }
    void endFrame() override {}

    std::vector<Call> calls;
};

// The same triangles straight to SDL: textures made once, vertices mapped once.
class BareLoop {
public:
    // The renderer draws into the surface's pixels. If either cannot be made, _renderer stays null
    // and ok() is false; load() and draw() are meant to be called only after that check.
    explicit BareLoop(std::uint32_t pixelFormat)
    {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, pixelFormat);
        _renderer = _surface != nullptr ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    }
    // Maps one frame's calls once, outside the timing; textures are kept across frames.
    // With `merged`, consecutive calls on one texture and blend go as one SDL call: the
    // fewest calls that draw the same triangles in the same order.
    void load(const std::vector<CaptureRenderer::Call>& calls, bool merged = false)
    {
        _batches.clear();
        const eng::sdl::ViewMapping view(kWidth, kHeight);
        const CaptureRenderer::Call* previous = nullptr;
        for (const CaptureRenderer::Call& call : calls) {
            // Only neighbours join. Textures A, A, B, A with one blend mode give three batches,
            // not two: moving the last A forward would change what covers what.
            const bool joins = merged && previous != nullptr && previous->texture == call.texture &&
                               previous->blend == call.blend;
            previous = &call;
            if (!joins) {
                _batches.push_back({textureFor(call.texture), {}, {}});
            }
            Batch& batch = _batches.back();
            // Indices count from the start of their own call, so in a merged batch they shift by
            // the vertices already there. After a first quad of 4 vertices, the indices 0, 1, 2 of
            // the next become 4, 5, 6.
            const int base = static_cast<int>(batch.vertices.size());
            for (const eng::Vertex& v : call.vertices) {
                const eng::Vec2 p = view.designToWindow(v.position);
                // Texture coordinates are held to 0 to 1, so a slight overshoot such as 1.0001
                // samples the edge.
                batch.vertices.push_back({{p.x, p.y},
                                          {v.color.r, v.color.g, v.color.b, v.color.a},
                                          {std::clamp(v.texCoord.x, 0.0f, 1.0f), std::clamp(v.texCoord.y, 0.0f, 1.0f)}});
            }
            for (const int index : call.indices) {
                batch.indices.push_back(base + index);
            }
        }
    }
    // The order matters: SDL frees a renderer's remaining textures along with it, so the pointers
    // in _textures must be destroyed first. The surface goes last, since the renderer draws into
    // it.
    ~BareLoop()
    {
        for (auto& [texture, sdl] : _textures) {
            SDL_DestroyTexture(sdl);
        }
        if (_renderer != nullptr) {
            SDL_DestroyRenderer(_renderer);
        }
        if (_surface != nullptr) {
            SDL_FreeSurface(_surface);
        }
    }
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    bool ok() const { return _renderer != nullptr; }
    void draw()
    {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        // Applies to batches without a texture; a textured one takes the blend mode set on its
        // texture.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        for (const Batch& b : _batches) {
            // Passes whole triangles only: 7 indices become 6.
            SDL_RenderGeometry(_renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size() / 3 * 3));
        }
        // SDL may queue render commands. Flushing makes the pixel work happen within the timed
        // call.
        SDL_RenderFlush(_renderer);
    }
    std::size_t batches() const { return _batches.size(); }

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // Uploads a texture's pixels on first sight and finds it by address afterwards, so later
    // changes to the pixels are not picked up. The cache belongs to one BareLoop because an SDL
    // texture works only with the renderer that made it. Null stays null and means plain coloured
    // triangles.
    SDL_Texture* textureFor(const eng::Texture2D* texture)
    {
        if (texture == nullptr) {
            return nullptr;
        }
        const auto found = _textures.find(texture);
        if (found != _textures.end()) {
            return found->second;
        }
        SDL_Texture* sdl = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture->getPixelsWide(), texture->getPixelsHigh());
        if (sdl != nullptr) {
            // The row length is 4 bytes per pixel, matching RGBA32.
            SDL_UpdateTexture(sdl, nullptr, texture->getPixels().data(), texture->getPixelsWide() * 4);
            SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        }
        // A failed creation is stored as null too, so it is not tried again on each frame.
        _textures[texture] = sdl;
        return sdl;
    }

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::map<const eng::Texture2D*, SDL_Texture*> _textures;
    std::vector<Batch> _batches;
};

} // namespace

// Returns the CPU median of the whole scene draw divided by that of the fewest-calls loop: 3,000
// us against 2,000 us gives 1.5. It returns 0.0 when a canvas or renderer is missing or a median
// to divide by is not positive, so callers must not read 0.0 as a very fast result.
double drawBenchmarks(PeakScene& peak, int frames)
{
    std::unique_ptr<eng::sdl::SoftwareCanvas> canvas = eng::sdl::SoftwareCanvas::create(kWidth, kHeight);
    // Before: on the canvas's layout (a window's), and on the RGBA surface this bench drew
    // into before the canvas took a window's layout.
    BareLoop bare(eng::sdl::SoftwareCanvas::kPixelFormat);
    BareLoop bareRgba(SDL_PIXELFORMAT_RGBA32);
    // The limit: the same triangles in as few bare calls as their textures allow.
    BareLoop fewest(eng::sdl::SoftwareCanvas::kPixelFormat);
    if (!canvas || !bare.ok() || !bareRgba.ok() || !fewest.ok()) {
        std::printf("drawing: SDL's software renderer is not available\n");
        return 0.0;
    }
    eng::Director* director = eng::Director::getInstance();
    eng::Renderer* logic = director->getRenderer();
    eng::sdl::SdlRenderer& backend = canvas->renderer();
    CaptureRenderer capture;
    // Puts the previous renderer back after each draw, so mainLoop never steps the scene with a
    // drawing target still installed.
    const auto drawInto = [director, logic](eng::Renderer& target) {
        director->setRenderer(&target);
        director->drawScene();
        director->setRenderer(logic);
    };
    // The scene's pictures become textures once, before the timing.
    drawInto(backend);
    drawInto(capture);
    // Loading and drawing once here creates the SDL textures and grows the buffers before any
    // timing starts.
    bare.load(capture.calls);
    bare.draw();
    bareRgba.load(capture.calls);
    bareRgba.draw();
    fewest.load(capture.calls, true);
    fewest.draw();
    // Taken after the warm-up draw, so the difference printed at the end counts only textures made
    // during the timed frames.
    const std::size_t texturesBefore = backend.texturesMade();

    // Each frame is drawn three ways from the same state: whole scene (batches and copies),
    // its calls through the backend as geometry only (batches), and the same calls bare, one
    // SDL call per draw as before batching.
    FrameTimes scene;
    FrameTimes calls;
    FrameTimes bareTimes;
    FrameTimes bareRgbaTimes;
    FrameTimes fewestTimes;
    // Each fast path measured by switching it over in the whole draw (off when the software
    // renderer takes it, on when it does not).
    using FastPaths = eng::sdl::SdlRenderer::FastPaths;
    struct Switched {
        const char* name;
        // A pointer to member names the switch, so one loop can flip any of the five.
        bool FastPaths::*path;
        FrameTimes times;
    };
    std::array<Switched, 5> switched{Switched{"draw: scene, with fills", &FastPaths::fills, {}},
                                     Switched{"draw: scene, no plain copies", &FastPaths::copies, {}},
                                     Switched{"draw: scene, no tinted copies", &FastPaths::tintedCopies, {}},
                                     Switched{"draw: scene, no turned copies", &FastPaths::turns, {}},
                                     Switched{"draw: scene, no turn cache", &FastPaths::turnCache, {}}};
    std::size_t withCopies = 0;
    std::size_t geometryOnly = 0;
    std::size_t triangles = 0;
    for (int i = 0; i < frames; ++i) {
        // Stepping comes first and happens once a frame; the draws that follow then have the same
        // scene to show.
        peak.topUp();
        director->mainLoop(1.0f / 60.0f);
        scene.add(timeCall([&] { drawInto(backend); }));
        // Read before the next draw through the backend replaces the count.
        withCopies = backend.drawCallsThisFrame();
        for (Switched& w : switched) {
            // Starts from the measured settings each time, so exactly one path differs from the
            // scene run.
            FastPaths paths = FastPaths::measured();
            paths.*w.path = !(paths.*w.path);
            backend.setFastPaths(paths);
            w.times.add(timeCall([&] { drawInto(backend); }));
        }
        backend.setFastPaths(FastPaths::measured());
        // Recorded outside the timing, so copying the geometry is charged to no variant.
        drawInto(capture);
        // The replay runs on default settings; the measured ones return after it, in time for the
        // next frame's scene draw.
        backend.setFastPaths({});
        calls.add(timeCall([&] {
            backend.beginFrame({0, 0, 0, 255});
            for (const CaptureRenderer::Call& c : capture.calls) {
                // The blend mode is renderer state and no part of the geometry, so it is set again
                // before each recorded call.
                backend.setBlendMode(c.blend);
                backend.drawGeometry(c.texture, c.vertices, c.indices);
            }
            // Leaves the backend in alpha mode, so the last recorded call's mode does not carry
            // over to the next draw.
            backend.setBlendMode(eng::BlendMode::Alpha);
            backend.endFrame();
        }));
        geometryOnly = backend.drawCallsThisFrame();
        backend.setFastPaths(FastPaths::measured());
        // Mapping and merging vertices stays outside the timing; bareTimes holds only the SDL
        // work.
        bare.load(capture.calls);
        bareTimes.add(timeCall([&] { bare.draw(); }));
        bareRgba.load(capture.calls);
        bareRgbaTimes.add(timeCall([&] { bareRgba.draw(); }));
        fewest.load(capture.calls, true);
        fewestTimes.add(timeCall([&] { fewest.draw(); }));
        // Starts over each frame, so the printed total is the last frame's, as are the call counts
        // beside it.
        triangles = 0;
        for (const CaptureRenderer::Call& c : capture.calls) {
            triangles += c.indices.size() / 3;
        }
    }
    std::printf("peak scene drawing: %zu draws, %zu triangles a frame; SDL calls: %zu batched with copies, %zu batched "
                "geometry; %zu textures made while timing\n",
                capture.calls.size(), triangles, withCopies, geometryOnly, backend.texturesMade() - texturesBefore);
    std::printf("%s\n", scene.line("draw: scene, batches + copies").c_str());
    for (const Switched& w : switched) {
        // Above 1 means the flipped setting made the scene slower to draw: 1.20 is a fifth more
        // CPU time.
        std::printf("%s  ratio to the scene %.2f\n", w.times.line(w.name).c_str(), w.times.median() / scene.median());
    }
    std::printf("%s\n", calls.line("draw: calls, batched geometry").c_str());
    std::printf("%s\n", bareTimes.line("draw: bare, one call per draw").c_str());
    std::printf("%s\n", bareRgbaTimes.line("draw: bare, on an RGBA surface").c_str());
    std::printf("%s  (%zu SDL calls)\n", fewestTimes.line("draw: bare, a call per texture run").c_str(),
                fewest.batches());
    // A run of no frames has a median of 0, and the ratios below divide by these two.
    if (bareTimes.median() <= 0.0 || fewestTimes.median() <= 0.0) {
        return 0.0;
    }
    std::printf("ratio to the bare loop (cpu median): whole draw %.2f, batched geometry %.2f; whole draw to the bare "
                "loop on RGBA %.2f, to the bare call per texture run %.2f\n",
                scene.median() / bareTimes.median(), calls.median() / bareTimes.median(),
                scene.median() / bareRgbaTimes.median(), scene.median() / fewestTimes.median());
    return scene.median() / fewestTimes.median();
}

// Creating the canvas may fail and leave it null; drawFrame then does nothing and records no time.
SoftwareDraw::SoftwareDraw(bool paired) : _canvas(eng::sdl::SoftwareCanvas::create(kWidth, kHeight)), _paired(paired) {}

SoftwareDraw::~SoftwareDraw() = default;

// Draws the current scene without stepping it. The director's renderer is exchanged for the whole
// call and restored at the end, so both draws of a paired frame see the same state and the caller
// gets its own renderer back.
void SoftwareDraw::drawFrame()
{
    if (!_canvas) {
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    eng::Renderer* logic = director->getRenderer();
    eng::sdl::SdlRenderer& backend = _canvas->renderer();
    director->setRenderer(&backend);
    const eng::sdl::SdlRenderer::FastPaths cached = backend.fastPaths();
    // Turns off the turn cache alone for one timed draw, then restores the saved settings so that
    // the cached draw is not affected whichever comes first.
    const auto uncached = [&] {
        eng::sdl::SdlRenderer::FastPaths paths = cached;
        paths.turnCache = false;
        backend.setFastPaths(paths);
        _uncachedTimes.add(timeCall([&] { director->drawScene(); }));
        backend.setFastPaths(cached);
    };
    // _times grows by one each frame, so its parity alternates the order: frame 0 draws cached
    // first, frame 1 uncached first. Any gain from drawing second is thus shared between both
    // sides.
    const bool uncachedFirst = _paired && _times.count() % 2 == 1;
    if (uncachedFirst) {
        uncached();
    }
    _times.add(timeCall([&] { director->drawScene(); }));
    if (_paired && !uncachedFirst) {
        uncached();
    }
    director->setRenderer(logic);
    // Adds one count per frame, paired or not, taken from the draw made last.
    _calls += _canvas->renderer().drawCallsThisFrame();
}

} // namespace bench
