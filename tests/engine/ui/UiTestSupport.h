#pragma once

#include "engine/renderer/Renderer.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ui_test {

// Keeps every quad drawn, for checking positions, texture coordinates and colours.
class RecordingRenderer : public eng::Renderer {
public:
    struct Call {
        const eng::Texture2D* texture;
        std::vector<eng::Vertex> vertices;
    };
    void beginFrame(const eng::Color4B&) override { calls.clear(); }
    void drawGeometry(const eng::Texture2D* texture, std::span<const eng::Vertex> vertices,
                      std::span<const int>) override
    {
        calls.push_back({texture, {vertices.begin(), vertices.end()}});
    }
    void endFrame() override {}

    std::vector<Call> calls;
};

// The engine fixture with the temporary directory as the resource root, and writers of
// small pictures and atlases there.
class UiFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A w x h PNG of one colour; returns its full path.
    std::filesystem::path writePng(const std::string& relativePath, int width, int height,
                                   std::uint32_t rgba = 0xffffffffu) const;
    // An atlas of frames laid out side by side in one sheet of the given height.
    void writeAtlas(const std::string& plistPath, const std::string& sheetName,
                    const std::vector<std::pair<std::string, eng::Size>>& frames) const;
    // A one-page bitmap font with the digits 0-9, 'a'-'z' and ':', each `advance` wide.
    void writeFont(const std::string& fntPath, int lineHeight = 20, int advance = 10) const;
};

} // namespace ui_test
