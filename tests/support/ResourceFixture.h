#pragma once

#include "engine/base/Node.h"
#include "engine/renderer/Renderer.h"
#include "tests/support/EngineFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// PNG bytes of a w x h RGBA picture (rows top first), or of a solid colour.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
std::string solidPng(int width, int height, std::uint8_t r = 255, std::uint8_t g = 255, std::uint8_t b = 255,
                     std::uint8_t a = 255);
// Baseline JPEG bytes of a solid colour.
std::string solidJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Keeps every draw call: its texture and its triangles' corners.
class RecordingRenderer : public eng::Renderer {
public:
    struct Call {
        const eng::Texture2D* texture = nullptr;
        std::vector<eng::Vertex> vertices; // three per triangle, in index order
    };
    void beginFrame(const eng::Color4B&) override { calls.clear(); }
    void drawGeometry(const eng::Texture2D* texture, std::span<const eng::Vertex> vertices,
                      std::span<const int> indices) override
    {
        Call call{texture, {}};
        for (int i : indices) {
            call.vertices.push_back(vertices[static_cast<std::size_t>(i)]);
        }
        calls.push_back(std::move(call));
    }
    void endFrame() override {}
    std::size_t triangles() const
    {
        std::size_t n = 0;
        for (const auto& c : calls) {
            n += c.vertices.size() / 3;
        }
        return n;
    }

    std::vector<Call> calls;
};

// Draws a node tree as the director would, from the identity transform.
void drawTree(eng::Node& root, RecordingRenderer& renderer);

// The engine fixture with empty texture, sprite-frame and animation caches.
class ResourceFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the temporary directory and returns its full path as text.
    std::string writeFile(const std::string& relativePath, const std::string& contents) const
    {
        return writeTempFile(relativePath, contents).string();
    }
};

} // namespace testing_support
