/*
 * Tallies calls, triangles, textures, clips and batches instead of drawing; beginFrame() resets
 * the per-frame tallies and drawGeometry() adds to them.
 */
#include "engine/renderer/NullRenderer.h"

namespace eng {

void NullRenderer::beginFrame(const Color4B&)
{
    ++_frames;
    _trianglesThisFrame = 0;
    _callsThisFrame = 0;
    _texturedThisFrame = 0;
    _clipsThisFrame.clear();
    _batchesThisFrame = 0;
    _batchOpen = false;
}

void NullRenderer::drawGeometry(const Texture2D* texture, std::span<const Vertex>, std::span<const int> indices)
{
    ++_callsThisFrame;
    _trianglesThisFrame += indices.size() / 3;
    if (texture != nullptr) {
        ++_texturedThisFrame;
    }
    _clipsThisFrame.push_back(currentClip());
    // An empty draw counts as a call and records its clip, but neither opens nor ends a batch.
    if (indices.empty()) {
        return;
    }
    if (!_batchOpen || texture != _batchTexture || blendMode() != _batchBlend) {
        ++_batchesThisFrame;
        _batchOpen = true;
        _batchTexture = texture;
        _batchBlend = blendMode();
    }
}

} // namespace eng
