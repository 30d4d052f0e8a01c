/*
 * Checks how file names are resolved against search paths and a resource root, and how whole files
 * are read and written. The fixture points the root at a res folder inside its writable directory,
 * and tests place small files there before looking names up. Found paths are cached until the
 * search paths change, so the order of writing files, setting paths and looking up matters. Failed
 * lookups and reads end up in a shared list of missing names.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using eng::FileUtils;
using eng::MissingResources;

class FileUtilsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        root = (writableDir() / "res").string();
        files().setResourceRoot(root);
    }
    static FileUtils& files() { return *FileUtils::getInstance(); }
    // Builds the expected absolute path in normalised form, because the tests compare paths as
    // text.
    std::string full(const std::string& rel) const { return (fs::path(root) / rel).lexically_normal().string(); }
    void put(const std::string& rel, const std::string& text = "x") const { writeTempFile("res/" + rel, text); }

    std::string root;
};

TEST_F(FileUtilsTest, searchPathsAreTriedInOrderThenTheRoot)
{
    put("en/ui/a.png");
    put("common/a.png");
    put("common/b.png");
    put("c.png");
    put("en/ui/c.png");
    files().setSearchPaths({"common", "en/ui/"});
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"common/", "en/ui/"}));

    struct Case {
        const char* name;
        std::string expected;
    };
    // a.png lies in both folders, so the first path wins. c.png is also in the root, which is
    // tried last. The name en/ui/c.png matches under neither search path and is found from the
    // root.
    const Case table[] = {
        {"a.png", full("common/a.png")},
        {"b.png", full("common/b.png")},
        {"c.png", full("en/ui/c.png")},
        {"en/ui/c.png", full("en/ui/c.png")},
        {"nope.png", ""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files().fullPathForFilename(c.name), c.expected);
    }

    // The path counts as present although it is given without its slash, since stored paths end in
    // one.
    files().addSearchPath("en/ui", true);
    EXPECT_EQ(files().getSearchPaths().size(), 2u) << "a path already present is not added twice";
    files().setSearchPaths({"en/ui/", "common/"});
    EXPECT_EQ(files().fullPathForFilename("a.png"), full("en/ui/a.png")) << "the cache follows the paths";
}

TEST_F(FileUtilsTest, absolutePathsAndAbsoluteSearchPaths)
{
    const fs::path elsewhere = writeTempFile("elsewhere/z.txt", "z");
    EXPECT_EQ(files().fullPathForFilename(elsewhere.string()), elsewhere.string());
    // An absolute search path is used as it stands, not joined to the root.
    files().addSearchPath(elsewhere.parent_path().string());
    EXPECT_EQ(files().fullPathForFilename("z.txt"), elsewhere.lexically_normal().string());
    EXPECT_EQ(files().fullPathForFilename((writableDir() / "gone.txt").string()), "");
}

TEST_F(FileUtilsTest, foundPathsAreCachedUntilThePathsChange)
{
    put("a.txt", "root");
    EXPECT_EQ(files().fullPathForFilename("a.txt"), full("a.txt"));
    put("late/a.txt", "late");
    files().setSearchPaths({"late"});
    EXPECT_EQ(*files().getStringFromFile("a.txt"), "late");
    // The root still holds an a.txt, but the cached path to the deleted file is used, so the read
    // does not fall back to it.
    fs::remove(full("late/a.txt"));
    // The cached path is stale now: the read fails cleanly and the name is recorded.
    EXPECT_FALSE(files().getStringFromFile("a.txt"));
    EXPECT_TRUE(MissingResources::contains("a.txt"));
}

TEST_F(FileUtilsTest, missingFilesAreRecordedOnceByName)
{
    EXPECT_FALSE(files().isFileExist("sounds/none.mp3"));
    EXPECT_TRUE(MissingResources::names().empty()) << "a probe records nothing";

    // The same sound is asked for twice but listed once, and names keep the order in which they
    // were first missed.
    EXPECT_EQ(files().fullPathForFilename("sounds/none.mp3"), "");
    EXPECT_FALSE(files().getDataFromFile("sounds/none.mp3"));
    EXPECT_FALSE(files().getStringFromFile("maps/map_9/map_9.tmx"));
    EXPECT_TRUE(files().getValueMapFromFile("datas/none.plist").empty());
    EXPECT_EQ(MissingResources::names(),
              (std::vector<std::string>{"sounds/none.mp3", "maps/map_9/map_9.tmx", "datas/none.plist"}));
    EXPECT_EQ(files().fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, readsAndWritesWholeFiles)
{
    const std::string dir = files().getWritablePath();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::equivalent(dir, writableDir()));

    // Zero bytes and line-end characters show that data is neither cut short nor translated.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, '\n', '\r', 0};
    ASSERT_TRUE(files().writeDataToFile(bytes, dir + "configure.dat"));
    EXPECT_EQ(*files().getDataFromFile(dir + "configure.dat"), bytes);
    // Five bytes replace seven, so any leftover tail would show in the comparison.
    ASSERT_TRUE(files().writeStringToFile("short", dir + "configure.dat"));
    EXPECT_EQ(*files().getStringFromFile(dir + "configure.dat"), "short") << "writing replaces the file";
    EXPECT_TRUE(files().writeDataToFile({}, dir + "empty.dat"));
    // An empty file reads as a result of size 0, which differs from the empty result of a failed
    // read.
    EXPECT_EQ(files().getDataFromFile(dir + "empty.dat")->size(), 0u);

    // Writing does not create missing folders, unlike setting the writable path, which creates
    // nested ones.
    EXPECT_FALSE(files().writeStringToFile("x", dir + "no/such/dir/f.txt"));
    EXPECT_FALSE(files().writeStringToFile("x", ""));
}

TEST_F(FileUtilsTest, writablePathGetsASeparatorAndIsCreated)
{
    const std::string wanted = (writableDir() / "save" / "deep").string();
    files().setWritablePath(wanted);
    EXPECT_EQ(files().getWritablePath(), wanted + "/");
    EXPECT_TRUE(fs::is_directory(wanted));
}

} // namespace
