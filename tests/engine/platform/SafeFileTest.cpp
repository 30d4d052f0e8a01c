/*
 * Checks reading and writing through SafeFile against real files, links, a FIFO and a folder made
 * in the fixture's writable directory. Reads are judged by status, bytes and error text, writes by
 * their result and by what a later read finds. Failures of open that are hard to cause for real
 * come from a hook that replaces the call. The hook is set through a static function and so
 * outlives a test unless it is reset.
 */
#include "engine/platform/SafeFile.h"
#include "tests/support/EngineFixture.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using eng::SafeFile;
using Status = SafeFile::Status;

class SafeFileTest : public testing_support::EngineFixture {
protected:
    // The hook is cleared before the base class tears down, so neither its cleanup nor the next
    // test meets a fake open. One hook below also captures a local variable by reference and must
    // not be called after its test has ended.
    void TearDown() override
    {
        SafeFile::setOpenHook(nullptr);
        EngineFixture::TearDown();
    }
    fs::path at(const char* name) const { return writableDir() / name; }
};

// Whatever stands in a file's place, the read returns at once with a status and the name.
TEST_F(SafeFileTest, onlyRegularFilesAreReadAndNothingBlocksOrGrowsWithoutBound)
{
    // One thing to put at a path: make places it there, and bytes is what the read must return,
    // empty for each status but Read.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        Status status;
        const char* bytes;
    };
    const std::vector<Case> cases{
        {"a file", [this](const fs::path& p) { writeTempFile(p.filename().string(), "abc"); }, Status::Read, "abc"},
        {"nothing", [](const fs::path&) {}, Status::Missing, ""},
        {"a dangling symlink", [](const fs::path& p) { fs::create_symlink("/no/such/file", p); }, Status::Missing, ""},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Status::NotRegular, ""},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Status::NotRegular, ""},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, Status::NotRegular, ""},
        {"over the cap", [this](const fs::path& p) { writeTempFile(p.filename().string(), std::string(9, 'x')); },
         Status::TooLarge, ""},
        {"at the cap", [this](const fs::path& p) { writeTempFile(p.filename().string(), std::string(8, 'x')); },
         Status::Read, "xxxxxxxx"},
    };
    // Each case gets a path of its own, file0, file1 and so on, so what one case leaves behind
    // cannot change the next.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = writableDir() / ("file" + std::to_string(n++));
        c.make(path);
        // The cap is 8 bytes: the case of 9 must be refused whole, with no partial bytes, and the
        // case of exactly 8 must still be read.
        const SafeFile::Content got = SafeFile::read(path.string(), 8);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.bytes, c.bytes);
        if (c.status == Status::Read) {
            EXPECT_TRUE(got.error.empty()) << got.error;
        } else {
            EXPECT_NE(got.error.find("'" + path.string() + "'"), std::string::npos) << got.error;
        }
    }
}

TEST_F(SafeFileTest, aLongerFileCanBeReadForItsFirstBytesAndLinksRefused)
{
    writeTempFile("long", "0123456789");
    // With Cut, a file longer than the cap is no error: ten bytes read with a cap of 4 give the
    // first four and the status Read.
    const SafeFile::Content head = SafeFile::read(at("long").string(), 4, SafeFile::Longer::Cut);
    EXPECT_EQ(head.status, Status::Read);
    EXPECT_EQ(head.bytes, "0123");

    fs::create_symlink(at("long"), at("link"));
    // Links are followed by default. When refused, a link gets the same status as a FIFO or a
    // folder, even though its target is a regular file.
    EXPECT_EQ(SafeFile::read(at("link").string(), 64).bytes, "0123456789");
    EXPECT_EQ(SafeFile::read(at("link").string(), 64, SafeFile::Longer::Refuse, SafeFile::Links::Refuse).status,
              Status::NotRegular);
}

// What may pass (EMFILE and the like) is told apart from what will not; EINTR is retried.
TEST_F(SafeFileTest, openErrorsThatMayPassAreFailedAndInterruptionsAreRetried)
{
    writeTempFile("f", "data");
    for (const int error : {EMFILE, ENFILE, EIO, ENOMEM, EACCES}) {
        SCOPED_TRACE(error);
        // Behaves as a failing open does: errno is set and -1 returned. The file itself exists, so
        // a status of Missing here would be wrong.
        SafeFile::setOpenHook([error](const char*, int, int) {
            errno = error;
            return -1;
        });
        const SafeFile::Content got = SafeFile::read(at("f").string(), 64);
        EXPECT_EQ(got.status, Status::Failed);
        EXPECT_NE(got.error.find(at("f").string()), std::string::npos);
    }
    int interruptions = 3;
    // Fails three times with EINTR, then passes on to the real open. The counter must end at 0,
    // which shows that the read went through all the interruptions.
    SafeFile::setOpenHook([&interruptions](const char* path, int flags, int mode) {
        if (interruptions > 0) {
            --interruptions;
            errno = EINTR;
            return -1;
        }
        return ::open(path, flags, mode);
    });
    EXPECT_EQ(SafeFile::read(at("f").string(), 64).bytes, "data");
    EXPECT_EQ(interruptions, 0);
}

TEST_F(SafeFileTest, writingNeverFollowsASymlinkAndKeepNeverReplaces)
{
    std::string error;
    // Keep creates a file where none stands; the second write finds one, fails and leaves "one" in
    // place.
    ASSERT_TRUE(SafeFile::write(at("new").string(), "one", SafeFile::Existing::Keep, error)) << error;
    EXPECT_FALSE(SafeFile::write(at("new").string(), "two", SafeFile::Existing::Keep, error));
    EXPECT_EQ(SafeFile::read(at("new").string(), 64).bytes, "one");
    ASSERT_TRUE(SafeFile::write(at("new").string(), "three", SafeFile::Existing::Replace, error)) << error;
    EXPECT_EQ(SafeFile::read(at("new").string(), 64).bytes, "three");

    const fs::path target = writableDir() / "target";
    fs::create_symlink(target, at("dangling"));
    fs::create_symlink(at("new"), at("live"));
    // Both modes are tried on a link without a target and on one that leads to "new". Following
    // the first would create "target" and following the second would overwrite "new", so both are
    // checked after the loops.
    for (const auto existing : {SafeFile::Existing::Keep, SafeFile::Existing::Replace}) {
        for (const char* link : {"dangling", "live"}) {
            SCOPED_TRACE(link);
            // Cleared so that the word found below comes from this write and not from the one
            // before.
            error.clear();
            EXPECT_FALSE(SafeFile::write(at(link).string(), "x", existing, error));
            EXPECT_NE(error.find("symlink"), std::string::npos) << error;
        }
    }
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(SafeFile::read(at("new").string(), 64).bytes, "three");
}

} // namespace
