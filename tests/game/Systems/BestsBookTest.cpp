/*
 * Checks the book of best results per level, first in memory and then through its file. Wins are
 * offered to update the bests, while tally adds any battle to the career totals; the two are
 * independent, so a finished battle needs both calls to count in both. The file tests work in a
 * temporary folder of their own and cover saving, loading and the handling of damaged files. A
 * damaged file is moved aside with its bytes kept, and when that fails the book refuses to save
 * over it.
 */
#include "Systems/BestsBook.h"
#include "Systems/SetAsideCopies.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int copiesIn(const fs::path& dir, const std::string& prefix)
{
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        n += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
    }
    return n;
}

// Map 2, level 3 and 90 maximum hit points are fixed, so the hp argument alone decides the stars
// of a win.
BattleResult win(float seconds, int kills, int gold, float hp, int tank = 1)
{
    BattleResult r;
    r.map = 2;
    r.level = 3;
    r.won = true;
    r.seconds = seconds;
    r.kills = kills;
    r.gold = gold;
    r.hpLeft = hp;
    r.maxHp = 90.0f;
    r.tank = tank;
    return r;
}

class BestsBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and that
        // string then holds the folder's name.
        std::string pattern = (fs::temp_directory_path() / "tankgame-bests-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _path = (_dir / BestsBook::kFileName).string();
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
    std::string _path;
};

TEST(BestsBookFigures, EachFigureKeepsItsBestWithTheTankThatMadeIt)
{
    BestsBook book;
    EXPECT_TRUE(book.offer(win(100.0f, 20, 300, 30.0f, 1)).any());
    // Faster and more kills, less gold and fewer hit points: only those two are new.
    const NewBests second = book.offer(win(90.0f, 25, 200, 10.0f, 2));
    EXPECT_TRUE(second.of(BestFigure::Time));
    EXPECT_TRUE(second.of(BestFigure::Kills));
    EXPECT_FALSE(second.of(BestFigure::Gold));
    EXPECT_FALSE(second.of(BestFigure::HpLeft));
    EXPECT_FALSE(second.of(BestFigure::Stars));
    const LevelBests* bests = book.level(2, 3);
    ASSERT_NE(bests, nullptr);
    EXPECT_EQ(bests->of(BestFigure::Time)->value, 90.0);
    EXPECT_EQ(bests->of(BestFigure::Time)->tank, 2);
    EXPECT_EQ(bests->of(BestFigure::Gold)->value, 300.0);
    EXPECT_EQ(bests->of(BestFigure::Gold)->tank, 1);
    // The first win kept 30 of 90 hit points, exactly a third, which earns two stars; the second
    // kept 10 and earned one, so the older figure stands.
    EXPECT_EQ(bests->of(BestFigure::Stars)->value, 2.0);
    EXPECT_EQ(bests->of(BestFigure::Kills)->difficulty, "normal");
    EXPECT_EQ(book.level(2, 4), nullptr);
}

TEST(BestsBookFigures, TiesAndLossesBeatNothing)
{
    BestsBook book;
    book.offer(win(100.0f, 20, 300, 30.0f, 1));
    const NewBests tie = book.offer(win(100.0f, 20, 300, 30.0f, 3));
    EXPECT_FALSE(tie.any());
    EXPECT_EQ(book.level(2, 3)->of(BestFigure::Time)->tank, 1) << "a tie keeps the older best";
    // The lost battle has better time, kills and gold than the stored win, so only the won flag
    // can keep it out.
    BattleResult lost = win(10.0f, 99, 999, 0.0f);
    lost.won = false;
    EXPECT_FALSE(book.offer(lost).any());
    EXPECT_EQ(book.level(2, 3)->of(BestFigure::Kills)->value, 20.0);
}

TEST(BestsBookFigures, StarsComeFromTheHitPointsLeft)
{
    struct Case {
        float hp;
        bool won;
        int stars;
    };
    // The cases sit on both sides of each limit: 60 of 90 is two thirds and gives three stars, 59
    // gives two, 30 is one third and still gives two, 29 gives one. A win with nothing left keeps
    // one star, and a loss gets none even at full hit points.
    for (const Case c : {Case{90.0f, true, 3}, Case{60.0f, true, 3}, Case{59.0f, true, 2}, Case{30.0f, true, 2},
                         Case{29.0f, true, 1}, Case{0.0f, true, 1}, Case{90.0f, false, 0}}) {
        BattleResult r = win(1.0f, 0, 0, c.hp);
        r.won = c.won;
        EXPECT_EQ(r.stars(), c.stars) << c.hp << " won " << c.won;
    }
}

TEST_F(BestsBookTest, SavedBookLoadsAsItWas)
{
    BestsBook book;
    // 71.25 has an exact binary form, so it can be compared for equality after its trip through
    // the file.
    book.offer(win(71.25f, 20, 300, 30.0f, 2));
    std::string error;
    ASSERT_TRUE(book.save(_path, error)) << error;
    BestsBook again;
    EXPECT_EQ(again.load(_path), BestsBook::Loaded::Read) << again.problem();
    EXPECT_EQ(again.toJson(), book.toJson());
    EXPECT_EQ(again.level(2, 3)->of(BestFigure::Time)->value, 71.25);
    // Written as the record is: nothing of the temporary is left beside it.
    EXPECT_EQ(copiesIn(_dir, std::string(BestsBook::kFileName) + ".tmp"), 0);
}

TEST_F(BestsBookTest, CareerAddsEveryBattleAndTheLastLevelsWinCompletesTheGame)
{
    BestsBook book;
    BattleResult lost = win(30.5f, 4, 50, 0.0f);
    lost.won = false;
    book.tally(lost);
    book.tally(win(70.0f, 20, 300, 30.0f));
    BattleResult last = win(100.0f, 40, 900, 60.0f);
    // Map 3, level 6 is the last level; a win there, once offered, completes the game.
    last.map = 3;
    last.level = 6;
    book.tally(last);
    EXPECT_FALSE(book.completed()) << "a tally is no best";
    book.offer(last);
    EXPECT_TRUE(book.completed());
    std::string error;
    ASSERT_TRUE(book.save(_path, error)) << error;
    BestsBook again;
    ASSERT_EQ(again.load(_path), BestsBook::Loaded::Read) << again.problem();
    EXPECT_EQ(again.career().battles, 3);
    // The lost battle counts too: 30.5 + 70 + 100 seconds make 200.5, 4 + 20 + 40 kills make 64,
    // and 50 + 300 + 900 gold make 1250.
    EXPECT_EQ(again.career().seconds, 200.5);
    EXPECT_EQ(again.career().kills, 64);
    EXPECT_EQ(again.career().gold, 1250);
    EXPECT_TRUE(again.completed());
    // A book written before the career was kept reads with none.
    writeText(_path, "{\"version\": 1, \"levels\": []}");
    ASSERT_EQ(again.load(_path), BestsBook::Loaded::Read) << again.problem();
    // This book held three battles a moment ago, so loading replaces the career and does not add
    // to it.
    EXPECT_EQ(again.career().battles, 0);
    EXPECT_FALSE(again.toJson().contains("career"));
    for (const char* damaged : {"{\"version\": 1, \"levels\": [], \"career\": {\"battles\": -1, \"seconds\": 0, "
                                "\"kills\": 0, \"gold\": 0}}",
                                "{\"version\": 1, \"levels\": [], \"career\": {\"battles\": 2}}"}) {
        writeText(_path, damaged);
        EXPECT_EQ(again.load(_path), BestsBook::Loaded::Damaged) << damaged;
    }
}

TEST_F(BestsBookTest, MissingFileIsNoBests)
{
    BestsBook book;
    // The book is filled first to show that loading a missing file empties it.
    book.offer(win(1.0f, 1, 1, 1.0f));
    EXPECT_EQ(book.load(_path), BestsBook::Loaded::Missing);
    EXPECT_EQ(book.level(2, 3), nullptr);
    EXPECT_FALSE(fs::exists(_path)) << "loading writes nothing";
}

TEST_F(BestsBookTest, DamagedFilesAreSetAsideAndPlayGoesOnWithNoBests)
{
    // Each text breaks a different rule: no content, cut-off JSON, an array at the top, another
    // version, a map out of range, the same level twice, four stars, a negative time, an unknown
    // tank, and a file one byte over the size limit.
    const std::string kinds[] = {
        "",
        "{\"version\": 1, \"levels\": [",
        "[1, 2]",
        "{\"version\": 2, \"levels\": []}",
        "{\"version\": 1, \"levels\": [{\"map\": 4, \"level\": 1}]}",
        "{\"version\": 1, \"levels\": [{\"map\": 1, \"level\": 1}, {\"map\": 1, \"level\": 1}]}",
        "{\"version\": 1, \"levels\": [{\"map\": 1, \"level\": 1, \"stars\": {\"value\": 4, \"tank\": 1, "
        "\"difficulty\": \"normal\"}}]}",
        "{\"version\": 1, \"levels\": [{\"map\": 1, \"level\": 1, \"time\": {\"value\": -1, \"tank\": 1, "
        "\"difficulty\": \"normal\"}}]}",
        "{\"version\": 1, \"levels\": [{\"map\": 1, \"level\": 1, \"gold\": {\"value\": 5, \"tank\": 9, "
        "\"difficulty\": \"normal\"}}]}",
        std::string(BestsBook::kMaxFileBytes + 1, ' '),
    };
    for (const std::string& text : kinds) {
        writeText(_path, text);
        BestsBook book;
        EXPECT_EQ(book.load(_path), BestsBook::Loaded::Damaged) << text.substr(0, 80);
        EXPECT_FALSE(book.setAsidePath().empty()) << book.problem();
        EXPECT_EQ(readText(book.setAsidePath()), text) << "the damaged bytes are kept";
        EXPECT_FALSE(fs::exists(_path));
        std::string error;
        // With the damaged file out of the way the path is free again, so saving has to work.
        EXPECT_TRUE(book.save(_path, error)) << error;
    }
}

TEST_F(BestsBookTest, AFolderInItsPlaceIsSetAsideAndAFifoNeverBlocks)
{
    fs::create_directory(_path);
    BestsBook book;
    EXPECT_EQ(book.load(_path), BestsBook::Loaded::Damaged) << book.problem();
    EXPECT_TRUE(fs::is_directory(book.setAsidePath()));
    // Opening a fifo for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(mkfifo(_path.c_str(), 0600), 0);
    EXPECT_EQ(book.load(_path), BestsBook::Loaded::Damaged) << book.problem();
}

TEST_F(BestsBookTest, OnlyTheNewestTenSetAsideCopiesAreKept)
{
    const std::string prefix = std::string(BestsBook::kFileName) + ".damaged-";
    // Twelve older copies, as earlier damaged starts left them, some within the same second.
    for (int i = 0; i < 12; ++i) {
        char name[64];
        // The days run from 01 to 09, and the last three copies reuse days 01 to 03 with a "-2"
        // ending, which keeps all twelve names distinct.
        std::snprintf(name, sizeof name, "202601%02d-120000%s", i % 9 + 1, i >= 9 ? "-2" : "");
        writeText(_dir / (prefix + name), "old");
    }
    // Written after the twelve yet dated before them, so it is dropped only if age is read from
    // the name and not from the file's own time. With the copy made by load there are fourteen,
    // and four must go.
    writeText(_dir / (prefix + "20250101-000000"), "oldest");
    writeText(_path, "damaged");
    BestsBook book;
    EXPECT_EQ(book.load(_path), BestsBook::Loaded::Damaged);
    EXPECT_EQ(copiesIn(_dir, prefix), SetAsideCopies::kKept);
    EXPECT_TRUE(fs::exists(book.setAsidePath())) << "the copy just made is the newest";
    EXPECT_FALSE(fs::exists(_dir / (prefix + "20250101-000000")));
}

TEST_F(BestsBookTest, AFileThatCannotBeMovedAsideIsNeverSavedOver)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "a read-only folder does not stop root";
    }
    writeText(_path, "damaged");
    // The folder can still be read and entered, but nothing in it can be renamed, so load sees the
    // damage and fails to move the file aside.
    fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec);
    BestsBook book;
    EXPECT_EQ(book.load(_path), BestsBook::Loaded::Damaged);
    // Write access is back before the save, so the refusal below comes from the book remembering
    // the failed move and not from the folder. TearDown needs the access as well.
    fs::permissions(_dir, fs::perms::owner_all);
    std::string error;
    EXPECT_FALSE(book.save(_path, error));
    EXPECT_EQ(readText(_path), "damaged");
}

} // namespace
