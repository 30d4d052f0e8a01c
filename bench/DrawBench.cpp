#include "bench/DrawBench.h"

#include "bench/BenchSupport.h"
#include "bench/PeakScene.h"

#include "backends/sdl/SoftwareCanvas.h"
#include "backends/sdl/ViewMapping.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace bench {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

// Keeps what one frame asked to draw, call by call.
class CaptureRenderer : public eng::Renderer {
public:
    struct Call {
        const eng::Texture2D* texture = nullptr;
        std::vector<eng::Vertex> vertices;
        std::vector<int> indices;
    };

    void beginFrame(const eng::Color4B&) override { calls.clear(); }
    void drawGeometry(const eng::Texture2D* texture, std::span<const eng::Vertex> vertices,
                      std::span<const int> indices) override
    {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    void endFrame() override {}

    std::vector<Call> calls;
};

// The same triangles straight to SDL: textures made once, vertices mapped once.
class BareLoop {
public:
    BareLoop(const std::vector<CaptureRenderer::Call>& calls)
    {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = _surface != nullptr ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (_renderer == nullptr) {
            return;
        }
        const eng::sdl::ViewMapping view(kWidth, kHeight);
        for (const CaptureRenderer::Call& call : calls) {
            Batch batch;
            batch.texture = textureFor(call.texture);
            for (const eng::Vertex& v : call.vertices) {
                const eng::Vec2 p = view.designToWindow(v.position);
                batch.vertices.push_back({{p.x, p.y},
                                          {v.color.r, v.color.g, v.color.b, v.color.a},
                                          {std::clamp(v.texCoord.x, 0.0f, 1.0f), std::clamp(v.texCoord.y, 0.0f, 1.0f)}});
            }
            batch.indices = call.indices;
            _batches.push_back(std::move(batch));
        }
    }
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
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        for (const Batch& b : _batches) {
            SDL_RenderGeometry(_renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size() / 3 * 3));
        }
        SDL_RenderFlush(_renderer);
    }
    std::size_t batches() const { return _batches.size(); }

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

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
            SDL_UpdateTexture(sdl, nullptr, texture->getPixels().data(), texture->getPixelsWide() * 4);
            SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        }
        _textures[texture] = sdl;
        return sdl;
    }

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::map<const eng::Texture2D*, SDL_Texture*> _textures;
    std::vector<Batch> _batches;
};

} // namespace

void drawBenchmarks(PeakScene& peak, int frames)
{
    std::unique_ptr<eng::sdl::SoftwareCanvas> canvas = eng::sdl::SoftwareCanvas::create(kWidth, kHeight);
    if (!canvas) {
        std::printf("drawing: SDL's software renderer is not available\n");
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    eng::Renderer* logic = director->getRenderer();
    FrameTimes scene;
    FrameTimes calls;
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    // The textures the backend has made: the scene's pictures, once each.
    director->setRenderer(&canvas->renderer());
    director->drawScene();
    director->setRenderer(logic);
    const std::size_t texturesBefore = canvas->renderer().texturesMade();
    for (int i = 0; i < frames; ++i) {
        peak.topUp();
        director->mainLoop(1.0f / 60.0f);
        director->setRenderer(&canvas->renderer());
        scene.add(timeMicros([&] { director->drawScene(); }));
        drawCalls = canvas->renderer().drawCallsThisFrame();
        director->setRenderer(logic);
    }

    // One frame's calls, played again through the backend and then bare.
    CaptureRenderer capture;
    director->setRenderer(&capture);
    director->drawScene();
    director->setRenderer(logic);
    for (const CaptureRenderer::Call& c : capture.calls) {
        triangles += c.indices.size() / 3;
    }
    eng::sdl::SdlRenderer& backend = canvas->renderer();
    for (int i = 0; i < frames; ++i) {
        calls.add(timeMicros([&] {
            backend.beginFrame({0, 0, 0, 255});
            for (const CaptureRenderer::Call& c : capture.calls) {
                backend.drawGeometry(c.texture, c.vertices, c.indices);
            }
            backend.endFrame();
        }));
    }
    BareLoop bare(capture.calls);
    FrameTimes bareTimes;
    if (bare.ok()) {
        bare.draw(); // textures made on the first use
        for (int i = 0; i < frames; ++i) {
            bareTimes.add(timeMicros([&] { bare.draw(); }));
        }
    }
    std::printf("peak scene drawing: %zu draw calls, %zu triangles a frame; %zu textures made while timing\n",
                drawCalls, triangles, canvas->renderer().texturesMade() - texturesBefore);
    std::printf("%s\n", scene.line("draw: scene walk + SdlRenderer").c_str());
    std::printf("%s\n", calls.line("draw: SdlRenderer, captured calls").c_str());
    std::printf("%s\n", bareTimes.line("draw: bare SDL_RenderGeometry").c_str());
    if (bareTimes.median() > 0.0) {
        std::printf("ratio to the bare loop (median): whole draw %.2f, backend alone %.2f\n",
                    scene.median() / bareTimes.median(), calls.median() / bareTimes.median());
    }
}

} // namespace bench
