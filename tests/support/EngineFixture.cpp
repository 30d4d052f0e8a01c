/*
 * Gives each test new engine singletons and a temporary directory, then drives game time in fixed
 * steps. SetUp drops what an earlier test may have left before it sets up the director and
 * FileUtils; TearDown drops the same state and then deletes the directory.
 */
#include "tests/support/EngineFixture.h"

#include "engine/events/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LoadProblems.h"
#include "engine/platform/MissingResources.h"
#include "engine/platform/Random.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace testing_support {

void EngineFixture::SetUp()
{
    eng::Director::destroyInstance();
    eng::FileUtils::destroyInstance();
    eng::MissingResources::clear();
    eng::LoadProblems::clear();
    eng::Random::seed(kSeed);
    eng::NotificationCenter::destroyInstance();
    director().setRenderer(&_renderer);
    // mkdtemp overwrites the six X characters in place, so it needs a writable string that ends in
    // them; pattern then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "tankgame-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        FAIL() << "cannot make a temporary directory";
    }
    _writableDir = pattern;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoot(assetDir().string());
    files->setWritablePath(_writableDir.string());
}

void EngineFixture::TearDown()
{
    // The director was given a pointer to _renderer, a member of this fixture, so it goes while
    // that member still exists.
    eng::Director::destroyInstance();
    eng::FileUtils::destroyInstance();
    eng::MissingResources::clear();
    eng::LoadProblems::clear();
    eng::NotificationCenter::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(_writableDir, ignored);
}

std::filesystem::path EngineFixture::assetDir() { return TANK_TEST_ASSET_DIR; }

std::filesystem::path EngineFixture::writeTempFile(const std::string& relativePath, const std::string& contents) const
{
    const std::filesystem::path path = _writableDir / relativePath;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

void EngineFixture::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        director().mainLoop(kStep);
    }
}

void EngineFixture::advance(float seconds)
{
    // Rounds because the float quotient can fall just under a whole number: 0.5 s must give 30
    // frames, not 29.
    step(static_cast<int>(std::lround(seconds / kStep)));
}

} // namespace testing_support
