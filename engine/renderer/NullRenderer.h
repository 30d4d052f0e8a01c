#pragma once

#include "engine/renderer/Renderer.h"

#include <cstddef>

namespace eng {

// Draws nothing; counts what would have been drawn, for headless runs and tests.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4B&) override { ++_frames;
        _trianglesThisFrame = 0;
        _callsThisFrame = 0;
        _texturedThisFrame = 0; }
    void drawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void endFrame() override {}

    std::size_t frames() const { return _frames; }
    std::size_t drawCallsThisFrame() const { return _callsThisFrame; }
    std::size_t trianglesThisFrame() const { return _trianglesThisFrame; }
    std::size_t texturedCallsThisFrame() const { return _texturedThisFrame; }

private:
    std::size_t _frames = 0;
    std::size_t _callsThisFrame = 0;
    std::size_t _trianglesThisFrame = 0;
    std::size_t _texturedThisFrame = 0;
};

} // namespace eng
