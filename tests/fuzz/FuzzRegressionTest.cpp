/*
 * Replays saved fuzzer inputs as ordinary tests. Each folder under the regression root carries a
 * target's name, and each file in it goes through that target by way of fuzz::runOnce. The engine
 * state is prepared once for the suite and torn down after its last test.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRegressions = fs::path(TANK_FUZZ_REGRESSIONS);

class FuzzRegressionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fuzz::prepare(); }
    static void TearDownTestSuite() { fuzz::cleanUp(); }
};

// Every input a fuzzer once crashed on goes through its target again; under the sanitizer
// build any undefined behaviour or overflow it caused fails the run.
TEST_F(FuzzRegressionTest, EveryCommittedCrashInputRunsCleanly)
{
    std::size_t replayed = 0;
    for (const fuzz::Target& target : fuzz::targets()) {
        const fs::path dir = kRegressions / std::string(target.name);
        if (!fs::is_directory(dir)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            fuzz::runOnce(target, bytes);
            ++replayed;
        }
    }
    // Targets without a folder are skipped quietly, so a wrong root path would otherwise pass
    // without running anything.
    EXPECT_GT(replayed, 0u);
}

TEST_F(FuzzRegressionTest, RegressionFoldersNameRealTargets)
{
    // A misspelt folder matches no target and would never be replayed by the test above; this
    // check makes it fail instead.
    for (const auto& entry : fs::directory_iterator(kRegressions)) {
        if (entry.is_directory()) {
            EXPECT_NE(fuzz::findTarget(entry.path().filename().string()), nullptr) << entry.path();
        }
    }
}

} // namespace
