#include "tests/support/EngineFixture.h"

#include "engine/events/NotificationCenter.h"

#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace testing_support {

void EngineFixture::SetUp()
{
    eng::Director::destroyInstance();
    eng::NotificationCenter::destroyInstance();
    director().setRenderer(&_renderer);
    std::string pattern = (std::filesystem::temp_directory_path() / "tankgame-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        FAIL() << "cannot make a temporary directory";
    }
    _writableDir = pattern;
}

void EngineFixture::TearDown()
{
    eng::Director::destroyInstance();
    eng::NotificationCenter::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(_writableDir, ignored);
}

void EngineFixture::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        director().mainLoop(kStep);
    }
}

void EngineFixture::advance(float seconds)
{
    step(static_cast<int>(std::lround(seconds / kStep)));
}

} // namespace testing_support
