#include "engine/renderer/NullRenderer.h"

namespace eng {

void NullRenderer::drawGeometry(const Texture2D* texture, std::span<const Vertex>, std::span<const int> indices)
{
    ++_callsThisFrame;
    _trianglesThisFrame += indices.size() / 3;
    if (texture != nullptr) {
        ++_texturedThisFrame;
    }
}

} // namespace eng
