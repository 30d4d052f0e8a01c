#pragma once

#include "engine/renderer/Renderer.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace eng {

// Draws nothing; counts what would have been drawn, for headless runs and tests.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4B&) override;
    void drawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void endFrame() override {}

    std::size_t frames() const { return _frames; }
    std::size_t drawCallsThisFrame() const { return _callsThisFrame; }
    std::size_t trianglesThisFrame() const { return _trianglesThisFrame; }
    std::size_t texturedCallsThisFrame() const { return _texturedThisFrame; }
    // Backend calls this frame's draws would make when batched as the SDL renderer does.
    std::size_t batchesThisFrame() const { return _batchesThisFrame; }
    // The clip in force at each draw call of this frame, in call order.
    const std::vector<std::optional<Rect>>& drawClipsThisFrame() const { return _clipsThisFrame; }

protected:
    void clipChanged(const std::optional<Rect>&) override { _batchOpen = false; }

private:
    std::size_t _frames = 0;
    std::size_t _batchesThisFrame = 0;
    bool _batchOpen = false;
    const Texture2D* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Alpha;
    std::size_t _callsThisFrame = 0;
    std::size_t _trianglesThisFrame = 0;
    std::size_t _texturedThisFrame = 0;
    std::vector<std::optional<Rect>> _clipsThisFrame;
};

} // namespace eng
