/*
 * Drives the daily reward popup with simulated taps on a running scene and checks the gold, the
 * count of days in the run and the time of the last claim, both in memory and in the saved file.
 * The fixture swaps in a clock and a maker for the following scene, so a test decides what today
 * is and can see where the popup leads. Most tests go through open(), which writes the record
 * first and creates the popup afterwards, since the popup shows the claimed days from that record.
 * The calendar rule and the reward table are also checked directly through their static functions.
 */
#include "Screens/DailyLayer.h"
#include "Screens/LevelScene.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"

#include "engine/app/HostCalls.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBMFont.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputDriver.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using testing_support::InputDriver;

constexpr const char* kButtonSound = "sounds/button.mp3";
// Expected balances are written as this plus the pay, so a first day's 200 leaves 1200.
constexpr int kStartGold = 1000;

// Local time of a calendar day and hour.
std::int64_t localTime(int year, int month, int day, int hour)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0: March 2024 is stored as year 124, month 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    // A negative value lets mktime work out whether summer time applies on that date. The zero
    // left by the initialiser would claim standard time and shift the hour during summer time.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

const std::int64_t kNow = localTime(2024, 3, 12, 10);
const std::int64_t kEarlierToday = localTime(2024, 3, 12, 1);
const std::int64_t kYesterday = localTime(2024, 3, 11, 20);
// Two calendar days before kNow but only 46 hours, so a rule that merely counted 48 hours would
// keep the run going where the tests expect it to break.
const std::int64_t kTwoDaysAgo = localTime(2024, 3, 10, 12);

// A running scene, a default record, a clock the test sets, a recorder for sounds and a
// plain scene standing in for the level select.
class DailyLayerTest : public testing_support::EngineFixture {
protected:
    // The order matters: the base fixture comes first because the director is used below, and the
    // record is reset before the gold is set, or the reset would undo it.
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::AudioEngine::setInstance(&audio);
        AudioHelper::getInstance()->setSoundOn(true);
        languagePath = "en/";
        Global::resetData();
        Global::data.gold = kStartGold;
        // The lambda reads the member at each call, so a test can move the day by assigning `now`
        // without setting the clock again.
        DailyLayer::setClock([this] { return now; });
        // Keeps the scene it hands out in `next`, which lets a test tell that the popup asked for
        // one and compare it with the running scene.
        DailyLayer::setNextSceneMaker([this] {
            next = eng::Scene::create();
            return next;
        });
        _scene = eng::Scene::create();
        director().runWithScene(_scene.get());
        step();
        // Drops whatever was recorded during set-up, so a test starts from an empty list of
        // sounds.
        audio.clear();
    }

    // Both hooks capture this fixture and the audio engine points at one of its members, so they
    // have to be taken out before the fixture is destroyed.
    void TearDown() override
    {
        DailyLayer::setClock({});
        DailyLayer::setNextSceneMaker({});
        _scene = nullptr;
        next = nullptr;
        EngineFixture::TearDown();
        AudioHelper::destroyInstance();
        eng::AudioEngine::setInstance(nullptr);
    }

    // A popup over a record whose last claim was at `lastClaim` with `count` days claimed,
    // grown to full size.
    DailyLayer* open(std::int64_t lastClaim, int count)
    {
        // Both fields must be set before create(), or the row of tiles would show the days of an
        // earlier record.
        Global::data.dailyTime = static_cast<std::int32_t>(lastClaim);
        Global::data.dailyCount = count;
        eng::Ptr<DailyLayer> popup = DailyLayer::create();
        if (!popup) {
            // A function that returns a value can't use ASSERT macros, so the failure is recorded
            // here and callers stop on the null.
            ADD_FAILURE() << "no daily popup";
            return nullptr;
        }
        // From here the scene holds the popup as its child, which is why the raw pointer returned
        // stays usable after the local Ptr is gone, until the popup is removed.
        _scene->addChild(popup, 101);
        advance(0.6f);
        // Leaves buttonSounds() counting from the moment the popup is ready.
        audio.clear();
        return popup.get();
    }

    // Goes through a touch at the centre of the widget instead of calling onDailyCallBack, so the
    // button must really be reachable on screen.
    void tap(const eng::ui::Widget* button) { input.tap(InputDriver::centreOf(*button)); }

    // Counts the tiles that show the claimed mark. On the way it checks that the mark and the gold
    // are never visible together or hidden together on a tile.
    static int claimedShown(const DailyLayer& popup)
    {
        int shown = 0;
        for (int day = 1; day <= DailyLayer::kDayCount; ++day) {
            const eng::Node* tile = popup.getDayTile(day);
            const bool claimed = tile->getChildByName("daily_already_get")->isVisible();
            EXPECT_NE(claimed, tile->getChildByName("gold_icon")->isVisible()) << "day " << day;
            EXPECT_NE(claimed, tile->getChildByName("gold_label")->isVisible()) << "day " << day;
            shown += claimed ? 1 : 0;
        }
        return shown;
    }

    // The record as written to "configure.dat".
    SaveRecord savedRecord() const
    {
        // A file that can't be read becomes an empty string, which then fails the size check
        // below.
        const std::string bytes = eng::FileUtils::getInstance()->getStringFromFile(Global::recordPath()).value_or("");
        SaveRecord record{};
        // The bytes are copied only when they fill the record exactly; otherwise the test fails
        // and gets a zeroed record.
        if (bytes.size() == sizeof(record)) {
            std::memcpy(&record, bytes.data(), sizeof(record));
        } else {
            ADD_FAILURE() << "saved record has " << bytes.size() << " bytes";
        }
        return record;
    }

    int buttonSounds() const
    {
        int n = 0;
        for (const auto& name : audio.effectsPlayed()) {
            n += name == kButtonSound ? 1 : 0;
        }
        return n;
    }

    eng::Scene& scene() { return *_scene; }

    // The fraction shows that a claim time is cut to whole seconds: rounding would store kNow + 1,
    // while the tests expect kNow.
    double now = static_cast<double>(kNow) + 0.75;
    // Stays null until the popup asks for its following scene.
    eng::Ptr<eng::Scene> next;
    eng::RecordingAudioEngine audio;
    InputDriver input;

private:
    eng::Ptr<eng::Scene> _scene;
};

// One claim for each kind of record: the run goes on only the day after the last claim;
// a damaged count starts it again; the fifth day completes it.
TEST_F(DailyLayerTest, getButtonClaimsTheNextDayOfTheRun)
{
    // `gold` is the pay of the claim, not the balance, and a `countAfter` of 0 means that the
    // claim completed the run.
    struct Case {
        const char* name;
        std::int64_t lastClaim;
        int count;
        int shownBefore;
        int gold;
        int countAfter;
    };
    // With 2 days claimed yesterday, day 3 pays 600 and the count becomes 3. With 4 claimed, day 5
    // pays 1000 and the count returns to 0. A count outside 0 to 4 shows no claimed tile and pays
    // day 1 again.
    const Case cases[] = {
        {"never claimed", 0, 0, 0, 200, 1},
        {"yesterday, two days claimed", kYesterday, 2, 2, 600, 3},
        {"two days ago, under 48 hours", kTwoDaysAgo, 3, 0, 200, 1},
        {"three days ago", localTime(2024, 3, 9, 12), 3, 0, 200, 1},
        {"yesterday, fifth day", kYesterday, 4, 4, 1000, 0},
        {"damaged count above the run", kYesterday, 7, 0, 200, 1},
        {"count of a finished run", kYesterday, 5, 0, 200, 1},
        {"negative count", kYesterday, -3, 0, 200, 1},
        {"last claim in the future", kNow + 3 * 86400, 2, 0, 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::data.gold = kStartGold;
        DailyLayer* popup = open(c.lastClaim, c.count);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(claimedShown(*popup), c.shownBefore);
        EXPECT_TRUE(DailyLayer::canClaimToday());

        tap(popup->getGetButton());

        EXPECT_EQ(Global::data.gold, kStartGold + c.gold);
        EXPECT_EQ(Global::data.dailyCount, c.countAfter);
        EXPECT_EQ(Global::data.dailyTime, static_cast<std::int32_t>(kNow));
        // A completed run stores 0, yet the open popup still shows its five tiles as claimed.
        EXPECT_EQ(claimedShown(*popup), c.countAfter == 0 ? 5 : c.countAfter);
        // Read back from disk to prove that the tap itself wrote the record.
        const SaveRecord saved = savedRecord();
        EXPECT_EQ(saved.gold, Global::data.gold);
        EXPECT_EQ(saved.dailyCount, c.countAfter);
        EXPECT_EQ(saved.dailyTime, static_cast<std::int32_t>(kNow));
        // The tasks are not reset between cases, so this also shows that later claims leave the
        // value at 1.
        EXPECT_EQ(saved.tasks[4].reached, 1) << "the first daily claim is a task";
        EXPECT_EQ(buttonSounds(), 1);
        EXPECT_FALSE(DailyLayer::canClaimToday());
        // Removed before more time passes, because a claimed popup soon leads on to another scene
        // and the next case needs this one still running.
        popup->removeFromParent();
    }
}

// The claim says what it paid, and the day it pays is marked in the row until it is claimed.
TEST_F(DailyLayerTest, aClaimToastsItsGoldAndTodaysTileIsMarked)
{
    std::vector<std::string> toasts;
    // Stands in for the Java method, whose signature takes one String and returns nothing.
    eng::HostCalls::getInstance()->registerMethod(JniUtility::kActivityClass, "showToast", "(Ljava/lang/String;)V",
                                                  [&toasts](const eng::HostCalls::Args& args) {
                                                      toasts.push_back(std::get<std::string>(args.at(0)));
                                                      return eng::HostCalls::Result{};
                                                  });
    DailyLayer* popup = open(kYesterday, 2);
    ASSERT_NE(popup, nullptr);
    advance(0.75f);
    for (int day = 1; day <= DailyLayer::kDayCount; ++day) {
        // The mark is a scale other than 1. Comparing it with `day == 3` fails both when tile 3 is
        // unmarked and when another tile is marked.
        EXPECT_EQ(popup->getDayTile(day)->getScale() != 1.0f, day == 3) << "day " << day;
    }
    tap(popup->getGetButton());
    EXPECT_EQ(toasts, std::vector<std::string>{"You got 600 gold!"});
    advance(0.3f);
    EXPECT_EQ(popup->getDayTile(3)->getScale(), 1.0f) << "claimed: no longer marked";
    // The registered function holds a reference to the local `toasts`, so it must not outlive this
    // test.
    eng::HostCalls::getInstance()->unregisterAll();
}

// Five days in a row pay 3000 in all and leave the run ready to start again.
TEST_F(DailyLayerTest, fiveDaysInARowCompleteTheRun)
{
    Global::data.dailyTime = 0;
    Global::data.dailyCount = 0;
    std::vector<int> paid;
    for (int day = 1; day <= 6; ++day) {
        // Day 1 falls on 11 March and day 6 on 16 March, with no day skipped.
        now = static_cast<double>(localTime(2024, 3, 10 + day, 9));
        // Hands the record's own values back to open(), so the run is carried on by the claims
        // alone.
        DailyLayer* popup = open(Global::data.dailyTime, Global::data.dailyCount);
        ASSERT_NE(popup, nullptr);
        const int before = Global::data.gold;
        tap(popup->getGetButton());
        paid.push_back(Global::data.gold - before);
        popup->removeFromParent();
    }
    // The sixth day pays 200 again, which shows that the fifth claim closed the run.
    EXPECT_EQ(paid, (std::vector<int>{200, 400, 600, 800, 1000, 200}));
    EXPECT_EQ(Global::data.dailyCount, 1);
}

// Reopened on the day of a claim, the popup keeps the run and pays nothing more, but
// still leads on, since its buttons are its only way out.
TEST_F(DailyLayerTest, secondClaimOnTheSameDayIsRefused)
{
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "getAllBtn" : "getBtn");
        DailyLayer* popup = open(kEarlierToday, 2);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(DailyLayer::canClaimToday());
        EXPECT_EQ(claimedShown(*popup), 2);
        // Set after open() so that the balance below can change only through the tap.
        Global::data.gold = kStartGold;

        tap(all ? popup->getGetAllButton() : popup->getGetButton());

        EXPECT_EQ(Global::data.gold, kStartGold);
        EXPECT_EQ(Global::data.dailyCount, 2);
        // A refused claim must leave the old time as well; moving it on would falsify the day of
        // the last claim.
        EXPECT_EQ(Global::data.dailyTime, static_cast<std::int32_t>(kEarlierToday));
        EXPECT_EQ(buttonSounds(), 1);
        EXPECT_TRUE(popup->isLeaving());
        popup->removeFromParent();
    }
}

// Claim all pays every day whatever the run, one money notice per day, and ends the run.
TEST_F(DailyLayerTest, getAllButtonPaysAllFiveDays)
{
    int notices = 0;
    const eng::Ptr<eng::Node> observer = eng::Node::create();
    eng::NotificationCenter::getInstance()->addObserver(
        observer.get(), [&](eng::Ref*) { ++notices; },
        kMoneyChangeNotify);
    // 0, 2 and 4 lie within a run and 9 does not, yet the pay is the same: 200 + 400 + 600 + 800 +
    // 1000 = 3000.
    for (const int count : {0, 2, 4, 9}) {
        SCOPED_TRACE(count);
        Global::data.gold = kStartGold;
        notices = 0;
        DailyLayer* popup = open(kYesterday, count);
        ASSERT_NE(popup, nullptr);

        tap(popup->getGetAllButton());

        EXPECT_EQ(Global::data.gold, kStartGold + 3000);
        EXPECT_EQ(notices, 5);
        EXPECT_EQ(Global::data.dailyCount, 0);
        EXPECT_EQ(Global::data.dailyTime, static_cast<std::int32_t>(kNow));
        EXPECT_EQ(claimedShown(*popup), 5);
        EXPECT_EQ(savedRecord().gold, kStartGold + 3000);
        EXPECT_EQ(savedRecord().dailyCount, 0);
        EXPECT_EQ(buttonSounds(), 1);
        popup->removeFromParent();
    }
    // The callback refers to a local counter, so it is taken out before that counter goes away.
    eng::NotificationCenter::getInstance()->removeAllObservers(observer.get());
}

// The popup grows in, writes each day's gold, and after a claim fades over to the next
// screen; taps while it leaves pay nothing more.
TEST_F(DailyLayerTest, growsInThenLeadsOnAfterAClaim)
{
    Global::data.dailyTime = static_cast<std::int32_t>(kYesterday);
    Global::data.dailyCount = 1;
    // Created without open(), which would let the growth finish before the starting scale could be
    // read.
    eng::Ptr<DailyLayer> made = DailyLayer::create();
    ASSERT_TRUE(made);
    EXPECT_TRUE(eng::MissingResources::names().empty()) << eng::MissingResources::names().front();
    DailyLayer* popup = made.get();
    scene().addChild(made, 101);
    made = nullptr;
    EXPECT_FLOAT_EQ(popup->getDailyBg()->getScale(), 0.0f);
    advance(0.6f);
    EXPECT_FLOAT_EQ(popup->getDailyBg()->getScale(), 1.0f);
    for (int day = 1; day <= DailyLayer::kDayCount; ++day) {
        const auto* label = dynamic_cast<const eng::ui::TextBMFont*>(popup->getDayTile(day)->getChildByName("gold_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(DailyLayer::dayReward(day)));
    }

    // No time passes between the three taps. The first pays day 2, which is 400, and the others
    // find the popup already leaving, so they neither pay nor sound.
    tap(popup->getGetButton());
    tap(popup->getGetButton());
    tap(popup->getGetAllButton());
    EXPECT_EQ(Global::data.gold, kStartGold + 400);
    EXPECT_EQ(buttonSounds(), 1);
    advance(0.4f);
    // Not yet asked for after 0.4 seconds; by 1.2 seconds the scene has been made and is the
    // running one.
    EXPECT_EQ(next, nullptr);
    advance(0.8f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(director().getRunningScene(), next.get());
}

// Touches on other children, and phases other than the end of a touch, do nothing.
TEST_F(DailyLayerTest, onlyTheEndOfATouchOnAButtonCounts)
{
    DailyLayer* popup = open(kYesterday, 0);
    ASSERT_NE(popup, nullptr);
    for (const auto type : {eng::ui::TouchEventType::Began, eng::ui::TouchEventType::Moved,
                            eng::ui::TouchEventType::Canceled}) {
        // Calls the handler directly, since a tap would also bring the end of the touch. With a
        // claim due, a wrongly accepted phase would show up in the gold.
        popup->onDailyCallBack(popup->getGetButton(), type);
        popup->onDailyCallBack(popup->getGetAllButton(), type);
    }
    popup->onDailyCallBack(popup->getDayTile(3), eng::ui::TouchEventType::Ended);
    popup->onDailyCallBack(popup->getDailyBg(), eng::ui::TouchEventType::Ended);
    EXPECT_EQ(Global::data.gold, kStartGold);
    EXPECT_EQ(Global::data.dailyCount, 0);
    EXPECT_TRUE(audio.effectsPlayed().empty());
    EXPECT_FALSE(popup->isLeaving());
}

TEST_F(DailyLayerTest, leadsToTheLevelSelectByDefault)
{
    // An empty maker puts the popup's own choice of scene back in place of the fixture's.
    DailyLayer::setNextSceneMaker({});
    DailyLayer* popup = open(kYesterday, 0);
    ASSERT_NE(popup, nullptr);
    tap(popup->getGetButton());
    advance(1.2f);
    eng::Scene* running = director().getRunningScene();
    ASSERT_NE(running, nullptr);
    bool levelSelect = false;
    // The level select is a node inside the scene, not the scene itself, so the children are
    // searched.
    for (const auto& child : running->getChildren()) {
        levelSelect = levelSelect || dynamic_cast<LevelScene*>(child.get()) != nullptr;
    }
    EXPECT_TRUE(levelSelect);
}

// The run goes on only on the calendar day right after the last claim, however few
// hours a skipped day took.
TEST_F(DailyLayerTest, followingDayIsTheNextCalendarDay)
{
    struct Case {
        std::int64_t last;
        std::int64_t now;
        bool following;
    };
    // From 23:00 to 01:00 the next day is 2 hours and counts, and so do the 47 hours of the second
    // row. The 26 hours of the third row skip 11 March and don't. In the last row the clock has
    // gone backwards.
    const Case cases[] = {
        {localTime(2024, 3, 11, 23), localTime(2024, 3, 12, 1), true},
        {localTime(2024, 3, 11, 0), localTime(2024, 3, 12, 23), true},
        {localTime(2024, 3, 10, 23), localTime(2024, 3, 12, 1), false},
        {localTime(2024, 3, 10, 8), localTime(2024, 3, 12, 9), false},
        {localTime(2024, 3, 12, 1), localTime(2024, 3, 12, 23), false},
        {localTime(2024, 3, 12, 1), localTime(2024, 3, 11, 23), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyLayer::isFollowingDay(c.last, c.now), c.following) << c.last << " -> " << c.now;
    }
}

TEST_F(DailyLayerTest, rewardsOutsideTheRunAreZeroAndAMissingLayoutGivesNoPopup)
{
    EXPECT_EQ(DailyLayer::dayReward(0), 0);
    EXPECT_EQ(DailyLayer::dayReward(6), 0);
    EXPECT_EQ(DailyLayer::dayReward(5), 1000);
    // No layout exists under this folder. The path needs no restoring because SetUp() sets it for
    // the next test.
    languagePath = "xx/";
    EXPECT_FALSE(DailyLayer::create());
}

} // namespace
