#pragma once

#include "engine/renderer/NullRenderer.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh engine for each test: a director drawing into a null renderer, a fixed
// 1/60 s step, a fixed seed, an empty temporary writable directory (also FileUtils'
// writable path), the generated asset tree as resource root and an empty missing list.
class EngineFixture : public ::testing::Test {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr unsigned kSeed = 12345;

protected:
    void SetUp() override;
    void TearDown() override;

    eng::Director& director() { return *eng::Director::getInstance(); }
    eng::NullRenderer& renderer() { return _renderer; }
    const std::filesystem::path& writableDir() const { return _writableDir; }
    // The generated asset tree (the resource root); may not exist yet.
    static std::filesystem::path assetDir();
    // Writes a file under the temporary directory, making folders as needed; returns its path.
    std::filesystem::path writeTempFile(const std::string& relativePath, const std::string& contents) const;

    // Runs n frames of 1/60 s each.
    void step(int frames = 1);
    // Runs frames until `seconds` of game time have passed.
    void advance(float seconds);

private:
    eng::NullRenderer _renderer;
    std::filesystem::path _writableDir;
};

} // namespace testing_support
