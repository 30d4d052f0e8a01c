/*
 * Pins down the layout of the saved game on disk byte by byte, and what Global makes of whole,
 * short and absent files. Tests write or read configure.dat directly, beside calls to
 * Global::initLoadData and Global::saveCurrentData, and compare offsets with the fields of
 * Global::data. That object is global, so the fixture zeroes it first; what a test finds in it
 * after a load came from the file or from the defaults.
 */
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/RecordFile.h"

#include "tests/support/EngineFixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class SaveRecordTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        std::memset(&Global::data, 0, sizeof(Global::data));
        Global::isGamePause = false;
    }
    void TearDown() override
    {
        AudioHelper::destroyInstance();
        EngineFixture::TearDown();
    }

    // The name is spelled out and not taken from Global::kRecordFileName, so these tests fail if
    // the name on disk changes.
    std::filesystem::path recordFile() const { return writableDir() / "configure.dat"; }

    std::vector<unsigned char> fileBytes() const
    {
        std::ifstream in(recordFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void writeFile(const std::vector<unsigned char>& bytes) const
    {
        std::ofstream out(recordFile(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static std::int32_t intAt(const std::vector<unsigned char>& b, std::size_t offset)
    {
        std::int32_t v = 0;
        std::memcpy(&v, b.data() + offset, sizeof(v));
        return v;
    }
};

TEST_F(SaveRecordTest, firstStartWritesTheDefaultRecord)
{
    EXPECT_EQ(Global::initLoadData(), 0);
    const auto b = fileBytes();
    ASSERT_EQ(b.size(), 512u);

    struct Field {
        std::size_t offset;
        std::int32_t value;
    };
    // clang-format off
    constexpr Field ints[] = {{0, 2},  {8, 1},  {12, 500}, {16, 0}, {20, 1}, {24, 1}, {28, 0}, {32, 0},
                              {36, 1}, {40, 1}, {44, 1},   {48, 1}, {52, 2}, {56, 2}, {60, 2}};
    // clang-format on
    for (const Field& f : ints) {
        EXPECT_EQ(intAt(b, f.offset), f.value) << "offset " << f.offset;
    }
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[5], 1);
    EXPECT_EQ(b[6], 0);
    // Three tank rows of 16 bytes fill 64 to 111, and twenty task rows of 20 bytes fill 112 to
    // 511, which ends the 512-byte record exactly.
    for (int i = 0; i < 3; ++i) {
        const std::size_t t = 64 + 16 * static_cast<std::size_t>(i);
        EXPECT_EQ(intAt(b, t), i + 1);
        EXPECT_EQ(intAt(b, t + 4), 1);
        EXPECT_EQ(intAt(b, t + 12), i == 0 ? 1 : 0);
    }
    for (int i = 0; i < 20; ++i) {
        const std::size_t t = 112 + 20 * static_cast<std::size_t>(i);
        EXPECT_EQ(intAt(b, t), i);
        EXPECT_EQ(intAt(b, t + 4), Global::goldNum[i]);
        EXPECT_EQ(intAt(b, t + 8), 0);
        EXPECT_EQ(intAt(b, t + 12), Global::taskNum[i]);
        EXPECT_EQ(b[t + 16], 0);
        EXPECT_EQ(b[t + 17], 0);
    }
    EXPECT_TRUE(AudioHelper::getInstance()->isMusicOn());
    EXPECT_TRUE(AudioHelper::getInstance()->isSoundOn());
}

TEST_F(SaveRecordTest, writeThenReadGivesBackTheSameBytes)
{
    std::vector<unsigned char> bytes(512);
    // The pattern puts values other than 0 and 1 into the flag bytes, 31 at offset 4 and 38 at
    // offset 5, so a load that tidied them up would fail the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    writeFile(bytes);
    Global::isGamePause = true;
    EXPECT_EQ(Global::initLoadData(), 1);
    EXPECT_FALSE(Global::isGamePause);
    EXPECT_EQ(std::memcmp(&Global::data, bytes.data(), 512), 0);

    // With the old file gone, the bytes compared below must come from the save.
    std::filesystem::remove(recordFile());
    Global::saveCurrentData();
    EXPECT_EQ(fileBytes(), bytes);
}

TEST_F(SaveRecordTest, shortFileKeepsItsBytesAndTakesDefaultsForTheRest)
{
    // Six bytes: 9, 0, 0, 0 is a little-endian controlMode of 9, then come music off and sound on.
    // What lies from offset 6 on has to come from the defaults.
    writeFile({9, 0, 0, 0, 0, 1});
    testing::internal::CaptureStderr();
    EXPECT_EQ(Global::initLoadData(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
    EXPECT_EQ(Global::data.controlMode, 9);
    EXPECT_EQ(Global::data.musicOn, 0);
    EXPECT_EQ(Global::data.soundOn, 1);
    // The rest is a new game's, not zeros: a tank to play and the starting gold.
    EXPECT_EQ(Global::data.gold, 500);
    EXPECT_EQ(Global::data.tanks[0].unlocked, 1);
    EXPECT_EQ(Global::data.tasks[19].target, Global::taskNum[19]);
    EXPECT_FALSE(AudioHelper::getInstance()->isMusicOn());
    EXPECT_TRUE(AudioHelper::getInstance()->isSoundOn());
}

// Tanks are counted from 1 and tasks from 0: 0 is out of range for tanks and 3 is the last good
// number, while for tasks 19 is the last and 20 is too far. A number outside the table gives a
// null pointer.
TEST_F(SaveRecordTest, tableLookupsRejectDamagedIndices)
{
    Global::resetData();
    EXPECT_EQ(Global::tankRecord(1), &Global::data.tanks[0]);
    EXPECT_EQ(Global::tankRecord(3), &Global::data.tanks[2]);
    for (int bad : {0, 4, -1, 1 << 30}) {
        EXPECT_EQ(Global::tankRecord(bad), nullptr) << bad;
    }
    for (int bad : {-1, 20, 1 << 30}) {
        EXPECT_EQ(Global::taskRecord(bad), nullptr) << bad;
    }
    EXPECT_EQ(Global::taskRecord(19), &Global::data.tasks[19]);
}

} // namespace
