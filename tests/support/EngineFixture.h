#pragma once

#include "engine/renderer/NullRenderer.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh engine for each test: a director drawing into a null renderer, a fixed
// 1/60 s step, a fixed seed and an empty temporary writable directory.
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

    // Runs n frames of 1/60 s each.
    void step(int frames = 1);
    // Runs frames until `seconds` of game time have passed.
    void advance(float seconds);

private:
    eng::NullRenderer _renderer;
    std::filesystem::path _writableDir;
};

} // namespace testing_support
