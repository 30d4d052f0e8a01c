/*
 * Exercises loading, saving and locking of the saved game against real files in the fixture's
 * writable folder. Many tests put something awkward at the record's path, call
 * Global::initLoadData and Global::saveCurrentData, and then compare the bytes on disk, the text
 * on standard error and the messages caught by a fake showToast. RecordKeeper answers whether
 * saving is blocked or has failed. Cases that depend on file permissions or sudden death run in
 * forked children, which report back by exit code or through the files they leave.
 */
#include "Systems/AudioHelper.h"
#include "Systems/DataFolderLock.h"
#include "Systems/Global.h"
#include "Systems/RecordFile.h"
#include "Systems/RecordKeeper.h"

#include "engine/app/HostCalls.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SafeFile.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each byte is its index times 31 plus the seed, modulo 256: with seed 7 the first three are 7, 38
// and 69. Two different seeds differ at every position, so a file mixed from two patterns, or cut
// short, equals neither.
Bytes pattern(unsigned char seed)
{
    Bytes b(sizeof(SaveRecord));
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] = static_cast<unsigned char>(i * 31 + seed);
    }
    return b;
}

// Names in the folder that start with `prefix`.
std::vector<std::string> namesStartingWith(const fs::path& dir, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) {
            names.push_back(name);
        }
    }
    return names;
}

// Runs `scenario` in a child process as an unprivileged user (file permissions do not
// stop root); its return value is the child's exit code.
int runUnprivileged(const std::function<int()>& scenario)
{
    // The child works on a copy of the parent's memory, so what the scenario changes in singletons
    // or captured variables does not reach the parent; the exit code and the file system are the
    // ways back. It leaves with _exit, which skips the exit handlers copied from the test program.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first: once the user id is given up, the process may no longer
        // change its group. A process that is not root keeps its own ids, and 100 stands for a
        // switch that failed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(100);
        }
        ::_exit(scenario());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 200 marks a child that a signal ended. Scenarios should return neither 100 nor 200 and stay
    // within 0 to 255, as an exit code keeps eight bits.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

class RecordSafetyTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Collects the messages meant for the player, so tests can count how often something is
        // told. The callback holds `this`, so TearDown has to unregister it while the fixture
        // still exists.
        eng::HostCalls::getInstance()->registerMethod(
            "com/quelta/QueltaActivity", "showToast", "(Ljava/lang/String;)V",
            [this](const eng::HostCalls::Args& args) -> eng::HostCalls::Result {
                _toasts.push_back(std::get<std::string>(args.at(0)));
                return {};
            });
    }
    void TearDown() override
    {
        eng::HostCalls::getInstance()->unregisterAll();
        // Loading a record sets the music and sound switches in AudioHelper, so the instance is
        // dropped to keep them from reaching the next test.
        AudioHelper::destroyInstance();
        EngineFixture::TearDown();
    }

    fs::path record() const { return writableDir() / Global::kRecordFileName; }
    std::vector<std::string> damaged() const { return namesStartingWith(writableDir(), "configure.dat.damaged-"); }

    // Loads quietly; what was said on standard error.
    std::string load(int expected)
    {
        // GoogleTest allows one capture of standard error at a time, so a test must end its own
        // before calling this.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Global::initLoadData(), expected);
        return testing::internal::GetCapturedStderr();
    }

    std::vector<std::string> _toasts;
};

// Each case puts an unusable object at the record's path and runs a whole cycle: load, look at the
// copy set aside, save again. A plain blocking open for reading waits for a writer on a fifo, so a
// loader that used one would hang here and not merely fail.
TEST_F(RecordSafetyTest, aRecordThatCannotBeReadIsSetAsideAndNeverOverwritten)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        Bytes kept; // what the set-aside file holds, when it is a file
    };
    const Bytes whole = pattern(7);
    // 300 bytes of the 512-byte record: the task table starts at 112 with 20-byte rows, so the cut
    // falls inside task 9, after 8 of its bytes. One field is from the file and its neighbour from
    // the defaults.
    const Bytes half(whole.begin(), whole.begin() + 300);
    const Bytes oneShort(whole.begin(), whole.end() - 1);
    const std::vector<Case> cases{
        {"empty", [](const fs::path& p) { writeBytes(p, {}); }, {}},
        {"truncated", [&half](const fs::path& p) { writeBytes(p, half); }, half},
        {"one byte short", [&oneShort](const fs::path& p) { writeBytes(p, oneShort); }, oneShort},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, {}},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(record());
        for (const std::string& name : damaged()) {
            fs::remove_all(writableDir() / name);
        }
        _toasts.clear();
        c.make(record());
        const bool isFile = fs::is_regular_file(record());
        const std::string said = load(0);

        const std::vector<std::string> aside = damaged();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(said.find(aside[0]), std::string::npos) << said;
        EXPECT_EQ(_toasts.size(), 1u);
        if (isFile) {
            EXPECT_EQ(readBytes(writableDir() / aside[0]), c.kept);
        }
        // What the file had, then a new game's values (not zeros) for the rest.
        const SaveRecord defaults = Global::defaultRecord();
        const auto* got = reinterpret_cast<const unsigned char*>(&Global::data);
        const auto* fresh = reinterpret_cast<const unsigned char*>(&defaults);
        // The split is at kept.size(): for the truncated case bytes 0 to 299 must match the file
        // and 300 to 511 the defaults. When `kept` is empty, the second check covers the full
        // record.
        EXPECT_TRUE(std::equal(c.kept.begin(), c.kept.end(), got));
        EXPECT_EQ(std::memcmp(got + c.kept.size(), fresh + c.kept.size(), sizeof(SaveRecord) - c.kept.size()), 0);
        // The next save makes a fresh record in its place.
        ASSERT_TRUE(Global::saveCurrentData());
        EXPECT_EQ(readBytes(record()).size(), sizeof(SaveRecord));
    }
}

TEST_F(RecordSafetyTest, anUnreadableRecordInAReadOnlyFolderIsNeverSavedOver)
{
    const fs::path dir = writableDir() / "locked";
    fs::permissions(writableDir(), fs::perms::all);
    const int outcome = runUnprivileged([&dir] {
        // Made by the child, so that it owns the folder and may take its write permission away.
        fs::create_directory(dir);
        const fs::path file = dir / Global::kRecordFileName;
        writeBytes(file, pattern(3));
        // Unreadable, in a folder nothing can be renamed in: the original must survive.
        ::chmod(file.c_str(), 0);
        ::chmod(dir.c_str(), 0555);
        eng::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
        testing::internal::CaptureStderr();
        const int loaded = Global::initLoadData();
        const bool saved = Global::saveCurrentData();
        const std::string said = testing::internal::GetCapturedStderr();
        // stat needs search permission on the folder but no read permission on the file, so the
        // size can be checked even with mode 0.
        struct stat info {};
        ::stat(file.c_str(), &info);
        if (loaded != 0 || saved || !RecordKeeper::savingBlocked() || !RecordKeeper::lastSaveFailed()) {
            return 1;
        }
        if (info.st_size != static_cast<off_t>(sizeof(SaveRecord)) || said.find("will not be saved") == std::string::npos) {
            return 2;
        }
        return 0;
    });
    // The parent opens up folder and file again before it reads; run as an ordinary user it would
    // be stopped by mode 0 just as the child was. That is why the full byte comparison waits until
    // here.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / Global::kRecordFileName, fs::perms::owner_all);
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(readBytes(dir / Global::kRecordFileName), pattern(3));
}

TEST_F(RecordSafetyTest, aFailedSaveIsToldOnceAndTheNextSaveTriesAgain)
{
    load(0);
    const Bytes before = readBytes(record());
    // A folder in the record's place: the rename cannot replace it.
    fs::remove(record());
    // A folder with something in it can neither be replaced by renaming a file over it nor removed
    // as an empty one, so both saves below fail.
    fs::create_directories(record() / "inside");
    Global::data.gold = 777;
    // Only a save that reached the file tells a browser page to copy it to lasting storage.
    int written = 0;
    RecordFile::setWrittenHook([&written] { ++written; });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Global::saveCurrentData());
    EXPECT_FALSE(Global::saveCurrentData());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot save the game"), std::string::npos);
    EXPECT_EQ(said.find("cannot save the game"), said.rfind("cannot save the game")) << "told once: " << said;
    EXPECT_EQ(_toasts.size(), 1u);
    EXPECT_TRUE(RecordKeeper::lastSaveFailed());
    EXPECT_EQ(written, 0);

    fs::remove_all(record());
    // A failed save does not block later ones: with the obstacle gone the same data, gold still
    // 777, goes out, and the hook runs for the first time.
    EXPECT_TRUE(Global::saveCurrentData());
    RecordFile::setWrittenHook(nullptr);
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(RecordKeeper::lastSaveFailed());
    EXPECT_EQ(Global::data.gold, 777);
    EXPECT_TRUE(namesStartingWith(writableDir(), "configure.dat.tmp").empty());
    EXPECT_EQ(before.size(), sizeof(SaveRecord));
}

TEST_F(RecordSafetyTest, theTemporaryFileIsNeverWrittenThroughASymlink)
{
    load(0);
    const fs::path victim = writableDir() / "victim";
    writeBytes(victim, {1, 2, 3});
    // Plant links under every name a save from this process could pick next.
    for (int n = 0; n < 200; ++n) {
        fs::create_symlink(victim, RecordFile::temporaryPrefix(record().string()) + "-" + std::to_string(::getpid()) +
                                       "-" + std::to_string(n));
    }
    Global::data.gold = 4242;
    std::string error;
    // Either outcome is accepted: the save may find a free name or give up with a reason. What
    // must hold is that the three bytes behind the links stay as they were.
    const bool saved = RecordFile::writeAtomically(record().string(), &Global::data, sizeof(Global::data), error);
    EXPECT_EQ(readBytes(victim), (Bytes{1, 2, 3}));
    if (saved) {
        EXPECT_EQ(readBytes(record()).size(), sizeof(SaveRecord));
    } else {
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(RecordSafetyTest, oneGamePerDataFolderAndStaleTemporariesGoAtStart)
{
    writeBytes(RecordFile::temporaryPrefix(record().string()) + "-99999-0", {1});
    writeBytes(RecordFile::temporaryPrefix(record().string()), {1});
    DataFolderLock first;
    std::string message;
    ASSERT_EQ(first.acquire(writableDir().string(), message), DataFolderLock::Result::Held) << message;
    EXPECT_TRUE(namesStartingWith(writableDir(), "configure.dat.tmp").empty());

    // Both locks live in one process and the second is still refused, so the lock belongs to the
    // object that holds it and not to the process. A refused object can be used again once the
    // first lets go.
    DataFolderLock second;
    EXPECT_EQ(second.acquire(writableDir().string(), message), DataFolderLock::Result::InUse);
    EXPECT_NE(message.find(writableDir().string()), std::string::npos);
    first.release();
    EXPECT_EQ(second.acquire(writableDir().string(), message), DataFolderLock::Result::Held);
}

// An error on opening that may pass (made through the file layer's seam) leaves the record
// byte for byte as it was: nothing set aside, nothing saved over it, told once. EINTR is
// retried and the record read.
TEST_F(RecordSafetyTest, aPassingErrorOnOpeningTheRecordNeverCostsIt)
{
    const Bytes whole = pattern(5);
    for (const int error : {EMFILE, ENFILE, EIO, ENOMEM, EINTR}) {
        SCOPED_TRACE(error);
        writeBytes(record(), whole);
        _toasts.clear();
        bool interrupted = false;
        const std::string path = record().string();
        // Fails the opening of the record itself; other names go to the real open. With EINTR just
        // the first try fails and the next gets through, while with the other errors each try
        // fails as long as the hook is set. The hook refers to locals of this round, so it must be
        // removed before the round ends.
        eng::SafeFile::setOpenHook([&](const char* name, int flags, int mode) {
            if (name == path && (error != EINTR || !interrupted)) {
                interrupted = true;
                errno = error;
                return -1;
            }
            return ::open(name, flags, mode);
        });
        const std::string said = load(error == EINTR ? 1 : 0);
        Global::data.gold += 1;
        testing::internal::CaptureStderr();
        const bool saved = Global::saveCurrentData();
        const std::string saidLater = testing::internal::GetCapturedStderr();
        eng::SafeFile::setOpenHook(nullptr);

        EXPECT_TRUE(damaged().empty());
        if (error == EINTR) {
            EXPECT_TRUE(saved);
            SaveRecord before{};
            std::memcpy(&before, whole.data(), sizeof before);
            EXPECT_EQ(Global::data.gold, before.gold + 1);
            continue;
        }
        EXPECT_EQ(readBytes(record()), whole);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(RecordKeeper::savingBlocked());
        EXPECT_TRUE(RecordKeeper::lastSaveFailed()) << "a headless run exits 1";
        EXPECT_NE(said.find(path), std::string::npos) << said;
        EXPECT_NE(said.find("will not be saved"), std::string::npos) << said;
        EXPECT_TRUE(saidLater.empty()) << "told once: " << saidLater;
        EXPECT_EQ(_toasts.size(), 1u);
    }
}

// Saving turned off before the load (as for a data folder that cannot be written) holds for
// the run and is not told twice; the record is not even set aside.
TEST_F(RecordSafetyTest, savingTurnedOffBeforeTheLoadHoldsForTheRun)
{
    writeBytes(record(), {1, 2, 3});
    // startRun lifts a block on saving, as the end of this test shows, so it has to come before
    // goOnWithoutSaving and not after it.
    RecordKeeper::startRun();
    testing::internal::CaptureStderr();
    RecordKeeper::goOnWithoutSaving("the data folder cannot be written");
    std::string said = testing::internal::GetCapturedStderr();
    said += load(0);
    EXPECT_FALSE(Global::saveCurrentData());
    EXPECT_TRUE(RecordKeeper::lastSaveFailed());
    EXPECT_EQ(readBytes(record()), (Bytes{1, 2, 3}));
    EXPECT_TRUE(damaged().empty());
    EXPECT_NE(said.find("the data folder cannot be written"), std::string::npos) << said;
    EXPECT_EQ(_toasts.size(), 1u);
    // The next run starts afresh.
    RecordKeeper::startRun();
    load(0);
    EXPECT_FALSE(RecordKeeper::savingBlocked());
}

TEST_F(RecordSafetyTest, theNewestTenSetAsideCopiesAreKept)
{
    // This makes ten files, stamped 000000 to 000009. The extra -2 copy and the one set aside by
    // the load bring them to twelve, so two have to go: 000000 and 000000-2, the oldest.
    for (int n = 0; n < RecordKeeper::kSetAsideKept; ++n) {
        // Older stamps, one of them the second copy of its second.
        writeBytes(writableDir() / ("configure.dat.damaged-20200101-00000" + std::to_string(n)), {1});
    }
    writeBytes(writableDir() / "configure.dat.damaged-20200101-000000-2", {1});
    // A folder with an older stamp than the files; it is neither counted nor deleted, hence the +
    // 1 below.
    fs::create_directory(writableDir() / "configure.dat.damaged-19990101-000000");
    writeBytes(record(), {9});
    const std::string said = load(0);
    const std::vector<std::string> aside = damaged();
    EXPECT_EQ(aside.size(), static_cast<std::size_t>(RecordKeeper::kSetAsideKept) + 1) << "the folder stays";
    const auto kept = [&aside](const std::string& name) {
        return std::find(aside.begin(), aside.end(), "configure.dat.damaged-" + name) != aside.end();
    };
    EXPECT_FALSE(kept("20200101-000000"));
    EXPECT_FALSE(kept("20200101-000000-2"));
    EXPECT_TRUE(kept("20200101-000001"));
    EXPECT_TRUE(kept("19990101-000000"));
    EXPECT_TRUE(kept(RecordKeeper::setAsidePath().substr(RecordKeeper::setAsidePath().find("damaged-") + 8)));
    EXPECT_NE(said.find("oldest 2"), std::string::npos) << said;
}

// The reserved bytes are carried over by a reset while gold returns to its default. Each task gets
// its own number in reserved[0], so rows that were swapped or copied from one another would show.
TEST_F(RecordSafetyTest, aResetKeepsTheBytesNoFieldNames)
{
    load(0);
    Global::data.gold = 123456;
    Global::data.reserved = 0xab;
    for (int i = 0; i < SaveRecord::kTaskCount; ++i) {
        Global::data.tasks[i].reserved[0] = static_cast<std::uint8_t>(i);
        Global::data.tasks[i].reserved[1] = 0xcd;
    }
    Global::resetData();
    const Bytes saved = readBytes(record());
    ASSERT_EQ(saved.size(), sizeof(SaveRecord));
    EXPECT_EQ(Global::data.gold, Global::defaultRecord().gold);
    EXPECT_EQ(saved[7], 0xab);
    for (int i = 0; i < SaveRecord::kTaskCount; ++i) {
        // Task 3, for example, starts at 112 + 3 * 20 = 172, so its reserved bytes are 190 and
        // 191; for task 19 they are 510 and 511, the last of the record.
        const std::size_t row = offsetof(SaveRecord, tasks) + static_cast<std::size_t>(i) * sizeof(TaskRecord);
        EXPECT_EQ(saved[row + 18], i);
        EXPECT_EQ(saved[row + 19], 0xcd);
    }
}

// Whatever has the lock file's old name, the second copy is refused: the lock is the folder's.
// A folder that can be written but not opened for a lock refuses to start; a read-only one
// goes on. Permissions stop no root, so the child runs as an unprivileged user.
TEST_F(RecordSafetyTest, theOneCopyLockCannotBeSidestepped)
{
    fs::permissions(writableDir(), fs::perms::all);
    const fs::path base = writableDir();
    const int outcome = runUnprivileged([&base] {
        using Make = std::function<void(const fs::path&)>;
        const std::vector<std::pair<const char*, Make>> names{
            {"folder", [](const fs::path& p) { fs::create_directory(p); }},
            {"symlink", [](const fs::path& p) { fs::create_symlink("/etc/hostname", p); }},
            {"dangling", [](const fs::path& p) { fs::create_symlink("/no/such/file", p); }},
            {"mode444", [](const fs::path& p) {
                 writeBytes(p, {});
                 ::chmod(p.c_str(), 0444);
             }},
        };
        // The code counts the cases, so the exit code names the one that failed: 10 to 13 are the
        // four things put under the lock file's name, 14 to 16 the three folder modes.
        int code = 10;
        for (const auto& [name, make] : names) {
            const fs::path dir = base / name;
            fs::create_directory(dir);
            make(dir / "tankgame.lock");
            DataFolderLock first;
            DataFolderLock second;
            std::string message;
            if (first.acquire(dir.string(), message) != DataFolderLock::Result::Held ||
                second.acquire(dir.string(), message) != DataFolderLock::Result::InUse) {
                return code;
            }
            ++code;
        }
        struct Folder {
            const char* name;
            mode_t mode;
            DataFolderLock::Result first;
        };
        // 0555 can be opened but not written, and the lock is held; 0300 can be written but not
        // opened for reading, and the start is refused; 0100 allows neither, so nothing could be
        // saved there anyway and the result is Unlocked.
        for (const Folder& f : {Folder{"readonly", 0555, DataFolderLock::Result::Held},
                                Folder{"writeonly", 0300, DataFolderLock::Result::Refused},
                                Folder{"sealed", 0100, DataFolderLock::Result::Unlocked}}) {
            const fs::path dir = base / f.name;
            fs::create_directory(dir);
            ::chmod(dir.c_str(), f.mode);
            DataFolderLock first;
            std::string message;
            const DataFolderLock::Result got = first.acquire(dir.string(), message);
            ::chmod(dir.c_str(), 0755);
            if (got != f.first || (got != DataFolderLock::Result::Held && message.find(dir.string()) == std::string::npos)) {
                return code;
            }
            ++code;
        }
        return 0;
    });
    EXPECT_EQ(outcome, 0) << "the case that failed: " << outcome;
}

// A child that saves `first` and `second` in turn until it is killed.
pid_t startSaver(const std::string& path, const Bytes& first, const Bytes& second)
{
    // The child never leaves its loop, so the caller must kill it and wait for it. Temporary names
    // carry the process id, so two savers on the same path write to different files.
    const pid_t child = ::fork();
    if (child == 0) {
        for (unsigned n = 0;; ++n) {
            std::string error;
            const Bytes& next = n % 2 == 0 ? first : second;
            RecordFile::writeAtomically(path, next.data(), next.size(), error);
        }
    }
    return child;
}

// Savers are killed at random moments: the record on disk is always one of the records they
// write, whole, and the next start leaves no temporary file behind. With two savers at once
// (two copies that got past the lock) neither ever truncates the other's temporary file.
TEST_F(RecordSafetyTest, killingSaversAtRandomNeverTearsTheRecord)
{
    const std::vector<Bytes> records{pattern(11), pattern(99), pattern(42), pattern(7)};
    // A whole record is there from the start, so a saver killed before its first save is done
    // still leaves a known one.
    writeBytes(record(), records[0]);
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    const std::string path = record().string();
    for (const int savers : {1, 2}) {
        for (int round = 0; round < 200; ++round) {
            std::vector<pid_t> children{startSaver(path, records[1], records[0])};
            if (savers == 2) {
                children.push_back(startSaver(path, records[2], records[3]));
            }
            ::usleep(static_cast<useconds_t>(delayMicros(random)));
            // Waiting for each killed child makes sure that it has stopped writing before the file
            // is read, and leaves no zombie behind.
            for (const pid_t child : children) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
            // Any of the four patterns will do, whichever saver came last; a partial or mixed file
            // equals none of them.
            const Bytes now = readBytes(record());
            ASSERT_NE(std::find(records.begin(), records.end(), now), records.end())
                << savers << " savers, round " << round << ": " << now.size() << " bytes";

            // Plays the part of the next start, whose acquire clears the dead savers' temporary
            // files. It goes away at the end of the round, so the next children are forked with no
            // lock held.
            DataFolderLock nextStart;
            std::string message;
            ASSERT_EQ(nextStart.acquire(writableDir().string(), message), DataFolderLock::Result::Held);
            ASSERT_TRUE(namesStartingWith(writableDir(), "configure.dat.tmp").empty()) << "round " << round;
        }
    }
}

} // namespace
