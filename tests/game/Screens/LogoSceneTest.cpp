/*
 * Drives the title screen the way a player does, with taps and the Back key, and checks what
 * reaches the outside: music, scene changes, host calls, screenshots and saved data. A base
 * fixture swaps the audio engine, the screen capture and the host methods for recorders, and a
 * second fixture adds a settable clock for the daily popup. A test usually builds and runs a
 * title, acts on it, moves time forward, then reads the recorders or the running scene. Those
 * hooks and the game data are process-wide, so they are put in place before a title is built and
 * undone when the test ends.
 */
#include "Screens/DailyLayer.h"
#include "Screens/LevelScene.h"
#include "Screens/LogoScene.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/ParticleManager.h"

#include "engine/app/HostCalls.h"
#include "engine/app/ScreenCapture.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TransitionFade.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/InputDriver.h"
#include "tests/support/ResourceFixture.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::InputDriver;

// Fills the broken-down fields by hand in the offsets the C library uses: year 2024 is stored as
// 124 and March as 2. The weekday, day of the year and daylight flag stay 0, since nothing here
// normalises the value.
std::tm localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Writes nothing; remembers where it was asked to write and answers as told.
class FakeCapture : public eng::ScreenCapture {
public:
    // Calls back before returning, so a test can look at the host calls straight after the share
    // callback without advancing a frame. The path is stored even when the answer is a failure, so
    // the size of the list counts attempts, not successes.
    void captureScreen(Callback done, const std::string& path) override
    {
        paths.push_back(path);
        if (done) {
            done(succeed, path);
        }
    }
    std::vector<std::string> paths;
    // Read at the moment of each capture, so a test can change the outcome between two shares.
    bool succeed = true;
};

// The argument is filled for "share" and left empty for the methods that take none.
struct HostCall {
    std::string method;
    std::string argument;
};

// The title on the generated English assets, with a host that records its calls and
// answers "getSDKPath" with `sdkPath`, and a screen capture that records its paths.
class LogoSceneTest : public testing_support::ResourceFixture {
protected:
    // The recording engine goes in before AudioHelper is touched, so anything the helper plays
    // while being switched on lands in the recorder. Game data is reset because it is shared
    // between tests, and some of them change gold or the daily fields.
    void SetUp() override
    {
        ResourceFixture::SetUp();
        eng::AudioEngine::setInstance(&audio);
        languagePath = "en/";
        // languagePath already ends in a slash, so the folder added is "en/ui/".
        eng::FileUtils::getInstance()->addSearchPath(languagePath + "ui/");
        Global::resetData();
        AudioHelper::getInstance()->setMusicOn(true);
        AudioHelper::getInstance()->setSoundOn(true);
        eng::ScreenCapture::setInstance(&capture);
        registerHost();
    }

    // The capture, the audio engine and the host lambdas all belong to or point into this fixture,
    // so the globals must let go of them before it is destroyed. The audio engine is unset last,
    // after AudioHelper is gone, so that the helper still has an engine to talk to while it shuts
    // down.
    void TearDown() override
    {
        LogoScene::setLocalClock({});
        LevelScene::setGarageScene({});
        eng::ScreenCapture::setInstance(nullptr);
        eng::HostCalls::getInstance()->unregisterAll();
        ResourceFixture::TearDown();
        ParticleManager::destroyInstance();
        AudioHelper::destroyInstance();
        eng::AudioEngine::setInstance(nullptr);
    }

    void registerHost()
    {
        eng::HostCalls* host = eng::HostCalls::getInstance();
        for (const char* method : {"grade", "more", "showBanner"}) {
            // The name is captured by value as a pointer to a string literal, which stays valid
            // after the loop has ended.
            host->registerMethod(JniUtility::kSdkClass, method, "()V", [this, method](const eng::HostCalls::Args&) {
                hostCalls.push_back({method, {}});
                return eng::HostCalls::Result{};
            });
        }
        // Registered on the activity class, unlike the other methods, but recorded in the same
        // list. callsTo compares the method name alone.
        host->registerMethod(JniUtility::kActivityClass, "showExitConfirm", "()V", [this](const eng::HostCalls::Args&) {
            hostCalls.push_back({"showExitConfirm", {}});
            return eng::HostCalls::Result{};
        });
        host->registerMethod(JniUtility::kSdkClass, "share", "(Ljava/lang/String;)V",
                             [this](const eng::HostCalls::Args& args) {
                                 hostCalls.push_back({"share", std::get<std::string>(args.at(0))});
                                 return eng::HostCalls::Result{};
                             });
        // sdkPath is read through the fixture on each call, so a test can change the directory
        // after the title has been built.
        host->registerMethod(JniUtility::kSdkClass, "getSDKPath", "()Ljava/lang/String;",
                             [this](const eng::HostCalls::Args&) { return eng::HostCalls::Result{sdkPath}; });
    }

    // Returns a plain pointer: the local owner ends with this function, and from then on the
    // director's hold on the scene keeps it alive. Null means the title could not be created, so
    // callers check before going on.
    LogoScene* showTitle()
    {
        eng::Ptr<LogoScene> title = LogoScene::create();
        if (!title) {
            ADD_FAILURE() << "no title";
            return nullptr;
        }
        director().runWithScene(title.get());
        step();
        // Forgets the sounds of building the title, such as its menu music, so that later counts
        // cover just what the test itself sets off.
        audio.clear();
        return title.get();
    }

    // Counts from the start of the test, because hostCalls is not cleared on the way. An unchanged
    // number after a second action therefore shows that no new call was made.
    int callsTo(const std::string& method) const
    {
        return static_cast<int>(std::count_if(hostCalls.begin(), hostCalls.end(),
                                              [&](const HostCall& c) { return c.method == method; }));
    }

    int buttonSounds() const
    {
        const auto played = audio.effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), "sounds/button.mp3"));
    }

    // The level select is looked for as a direct child of the running scene, not as the running
    // scene itself. During a fade the running scene is the transition, so the result stays null
    // until the fade has finished, and the tests use that to tell "on its way" from "arrived".
    static LevelScene* runningLevelScene()
    {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        if (running == nullptr) {
            return nullptr;
        }
        for (const eng::Ptr<eng::Node>& child : running->getChildren()) {
            if (auto* level = dynamic_cast<LevelScene*>(child.get())) {
                return level;
            }
        }
        return nullptr;
    }

    eng::RecordingAudioEngine audio;
    FakeCapture capture;
    InputDriver input;
    std::vector<HostCall> hostCalls;
    std::string sdkPath = "/sdcard/tankgame";
};

TEST_F(LogoSceneTest, buildsTheTitleWithItsArtButtonsMusicAndParticles)
{
    LogoScene* title = showTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getRoot(), nullptr);

    ASSERT_NE(title->getTitle1(), nullptr);
    EXPECT_TRUE(title->getTitle1()->isVisible());
    const eng::Size own = title->getTitle1()->getContentSize();
    // Puts the right edge 10 points inside an 800 point wide screen, given that the position marks
    // the art's middle. A width of 300 would give x = 640, covering 490 to 790.
    EXPECT_FLOAT_EQ(title->getTitle1()->getPositionX(), 800.0f - own.width * 0.5f - 10.0f);
    EXPECT_LE(title->getTitle1()->getBoundingBox().getMaxY(), 480.0f);
    // With all four buttons, the column's top still keeps clear of the banner.
    ASSERT_NE(title->getStartItem(), nullptr);
    // The button's box is in the menu's coordinates, and the menu itself sits away from the
    // origin, so it has to be moved to world space before it can be compared with the banner.
    const eng::Rect start = title->getMenu()->getNodeToWorldTransform().applyToRect(
        title->getStartItem()->getBoundingBox());
    EXPECT_LT(start.getMaxY() + 4.0f, title->getTitle1()->getBoundingBox().getMinY());
    // These parts must exist from the start but stay unseen, so a missing node and a visible one
    // are told apart.
    for (eng::Node* hidden : {title->getTitle2(), title->getPlane1(), title->getPlane2(), title->getGun()}) {
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible()) << hidden->getName();
    }

    ASSERT_NE(title->getFire(), nullptr);
    EXPECT_EQ(title->getFire()->getPosition(), eng::Vec2(600.0f, 0.0f));
    ASSERT_NE(title->getGuideLayer(), nullptr);
    EXPECT_EQ(title->getGuideLayer()->getParent(), title);
    EXPECT_EQ(title->getGuideLayer()->getLocalZOrder(), 100);
    // Starts empty; the daily popup tests later expect exactly one view here once the popup is
    // open.
    EXPECT_TRUE(title->getGuideLayer()->getViews().empty());

    // One column in the order start, rate, share, more, top down, 10 points apart.
    ASSERT_NE(title->getMenu(), nullptr);
    EXPECT_EQ(title->getMenu()->getPosition(), eng::Vec2(400.0f, 480.0f / 3.5f));
    const std::vector<eng::MenuItemImage*> buttons{title->getStartItem(), title->getRateItem(),
                                                   title->getShareItem(), title->getMoreItem()};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_NE(buttons[i], nullptr) << i;
        EXPECT_EQ(buttons[i]->getParent(), title->getMenu());
        EXPECT_FLOAT_EQ(buttons[i]->getScale(), 0.9f);
        if (i > 0) {
            // Y grows upwards, so this is the lower edge of the button above minus the upper edge
            // of the one below. It is positive just when the order is right, and the boxes include
            // the 0.9 scale, so the 10 points are the visible distance.
            const float gap = buttons[i - 1]->getBoundingBox().getMinY() - buttons[i]->getBoundingBox().getMaxY();
            EXPECT_NEAR(gap, 10.0f, 0.01f) << i;
        }
    }

    ParticleManager* particles = ParticleManager::getInstance();
    for (const char* key : {"missileFlare", "emissionPart", "emission"}) {
        EXPECT_TRUE(particles->hasPlistData(key)) << key;
    }
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("anims/particles/particle.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("en/ui/logoUI/ui_anim.plist"));
}

TEST_F(LogoSceneTest, playsTheMenuMusicInALoop)
{
    // Created here and not through showTitle, which clears the recorder and would wipe out the
    // call being looked for. The scene is never run, so the music has to start during creation.
    eng::Ptr<LogoScene> title = LogoScene::create();
    ASSERT_TRUE(title);
    EXPECT_EQ(audio.currentMusic(), "sounds/ui_music.mp3");
    const auto& calls = audio.calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const eng::RecordingAudioEngine::Call& c) {
        return c.op == eng::RecordingAudioEngine::Op::PlayMusic && c.path == "sounds/ui_music.mp3" && c.loop;
    }));
}

// The battle's sheets and the explosion animations wait for the fade into the title to end.
TEST_F(LogoSceneTest, loadsTheBattleSheetsWhenTheEntranceFadeEnds)
{
    // A fade needs a scene to leave, so an empty one runs first.
    eng::Ptr<eng::Scene> blank = eng::Scene::create();
    director().runWithScene(blank.get());
    step();
    eng::Ptr<LogoScene> title = LogoScene::create();
    ASSERT_TRUE(title);
    director().replaceScene(eng::TransitionFade::create(1.0f, title.get()));
    advance(0.5f);

    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    eng::AnimationCache* animations = eng::AnimationCache::getInstance();
    // Half way through the one second fade neither the sheets nor the animations may be there yet.
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("anims/expolde.plist"));
    EXPECT_FALSE(animations->getAnimation("blow_1"));

    // Brings the total to 1.1 seconds, just past the end of the fade, when the title itself
    // becomes the running scene.
    advance(0.6f);
    EXPECT_EQ(director().getRunningScene(), title.get());
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("anims/expolde.plist"));
    for (const char* sheet : {"ui/bullet/bullets.plist", "ui/bullet/skills.plist", "ui/boss/lightning.plist",
                              "ui/drop/drops.plist", "ui/player/tank.plist", "ui/payUI/hand.plist"}) {
        EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(languagePath + sheet)) << sheet;
    }
    for (const char* name : {"blow_1", "expolde_1", "expolde_2", "expolde_3", "expolde_4"}) {
        EXPECT_TRUE(animations->getAnimation(name)) << name;
    }
}

TEST_F(LogoSceneTest, startFadesToTheLevelSelectInHalfASecond)
{
    LogoScene* title = showTitle();
    ASSERT_NE(title, nullptr);
    input.tap(InputDriver::centreOf(*title->getStartItem()));
    // The title's button, then the level select showing its map as it is built.
    EXPECT_EQ(buttonSounds(), 2);
    // One frame on, the transition has taken over: the title is no longer the running scene and
    // the level select is not yet found.
    step();
    EXPECT_NE(director().getRunningScene(), title);
    EXPECT_EQ(runningLevelScene(), nullptr);

    // A second tap while the fade runs starts no second level select, and Back no longer
    // offers to quit.
    title->onStartCallBack(title->getStartItem());
    input.pressBack();
    advance(0.25f);
    EXPECT_EQ(runningLevelScene(), nullptr);
    // 0.25 and 0.3 seconds add up to 0.55, just over the half second the fade takes.
    advance(0.3f);
    LevelScene* levels = runningLevelScene();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(callsTo("showExitConfirm"), 0);
    EXPECT_FALSE(levels->isLeaving());
    EXPECT_EQ(dynamic_cast<eng::TransitionFade*>(director().getRunningScene()), nullptr);
}

// Local time of a calendar day and hour, in seconds.
double localSeconds(int year, int month, int day, int hour)
{
    std::tm t = localTime(year, month, day, hour, 0, 0);
    // Lets the C library work out whether daylight saving applies on that date. With the 0 left by
    // localTime the hour would be read as standard time and could come out an hour off in summer.
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

// The title with a daily clock the test sets, for a player past the first battle's guide.
class LogoDailyTest : public LogoSceneTest {
protected:
    void SetUp() override
    {
        // Must come first: the base set-up resets the game data and would wipe the guide flag set
        // on the next line.
        LogoSceneTest::SetUp();
        Global::data.battleGuideShown = 1;
        // The clock reads the member at each call, so a test moves time simply by assigning to
        // now. It refers to this fixture, which is why TearDown takes it out again.
        DailyLayer::setClock([this] { return now; });
    }
    void TearDown() override
    {
        DailyLayer::setClock({});
        LogoSceneTest::TearDown();
    }

    // Start on a fresh title: the popup it opened and grew, or null when it went on to
    // the level select.
    DailyLayer* start()
    {
        // This owner keeps the title alive to the end of the function, so it can still be asked
        // for its popup after the level select has replaced it.
        eng::Ptr<LogoScene> title = LogoScene::create();
        if (!title) {
            ADD_FAILURE() << "no title";
            return nullptr;
        }
        // The first call in a test has no scene to replace; later calls find the title or level
        // select left by the one before.
        if (director().getRunningScene() == nullptr) {
            director().runWithScene(title.get());
        } else {
            director().replaceScene(title.get());
        }
        // Gives the replaced scene time to come in, so the tap below lands on the new title's
        // button.
        step(2);
        input.tap(InputDriver::centreOf(*title->getStartItem()));
        // Long enough for the half second fade to the level select, so one of the two outcomes
        // must be visible by now.
        advance(0.6f);
        // Without a popup the level select has to be running; if it is not, the test fails here,
        // so a null result cannot hide a start that did nothing.
        if (title->getDailyPopup() == nullptr) {
            EXPECT_NE(runningLevelScene(), nullptr) << "start led nowhere";
            return nullptr;
        }
        EXPECT_EQ(title->getDailyPopup()->getParent(), title);
        EXPECT_EQ(title->getGuideLayer()->getViews().size(), 1u);
        EXPECT_EQ(runningLevelScene(), nullptr);
        return title->getDailyPopup();
    }

    // Claims the next day and follows the popup to the level select.
    void claim(DailyLayer& popup)
    {
        input.tap(InputDriver::centreOf(*popup.getGetButton()));
        // Leaves time for the popup to finish and for the fade that follows it.
        advance(1.1f);
        EXPECT_NE(runningLevelScene(), nullptr);
    }

    double now = localSeconds(2024, 3, 12, 10);
};

TEST_F(LogoDailyTest, theDailyPopupOpensOnTheFirstStartOfADayWithAClaimDue)
{
    struct Case {
        const char* name;
        bool guideShown;
        double lastClaim;
        bool opens;
    };
    // The cases turn on the calendar day, not on elapsed hours. With the clock at 10:00 on the
    // 12th, a claim at 22:00 the day before is 12 hours old and a new one is due, while a claim at
    // 01:00 the same day is 9 hours old and blocks it. A time of 0 stands for no claim so far.
    const Case cases[] = {
        {"never claimed", true, 0.0, true},
        {"claimed yesterday", true, localSeconds(2024, 3, 11, 22), true},
        {"claimed earlier today", true, localSeconds(2024, 3, 12, 1), false},
        {"before the first battle's guide", false, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::data.battleGuideShown = c.guideShown ? 1 : 0;
        // The claim time is kept as 32-bit seconds; the 2024 dates used here are around 1.7
        // billion, below the limit of about 2.1 billion.
        Global::data.dailyTime = static_cast<std::int32_t>(c.lastClaim);
        EXPECT_EQ(start() != nullptr, c.opens);
    }
}

TEST_F(LogoDailyTest, onceADayThenAgainTheNextAndASkippedDayStartsTheRunAgain)
{
    Global::data.gold = 0;
    DailyLayer* first = start();
    ASSERT_NE(first, nullptr);
    claim(*first);
    EXPECT_EQ(Global::data.gold, 200);

    // Back at the title the same day: straight on to the level select.
    EXPECT_EQ(start(), nullptr);
    // Moves from 10:00 to 13:00, still the same day.
    now += 3 * 3600;
    EXPECT_EQ(start(), nullptr);

    // 23 hours after the first claim, which is enough because the date has changed. The second day
    // in a row pays 400, for 600 in all.
    now = localSeconds(2024, 3, 13, 9);
    DailyLayer* next = start();
    ASSERT_NE(next, nullptr);
    claim(*next);
    EXPECT_EQ(Global::data.gold, 200 + 400);
    EXPECT_EQ(Global::data.dailyCount, 2);

    // The 14th is skipped: the run starts again at day 1.
    now = localSeconds(2024, 3, 15, 18);
    DailyLayer* afterGap = start();
    ASSERT_NE(afterGap, nullptr);
    claim(*afterGap);
    // The first day's 200 on top of the 600 held so far; a run that had gone on would not have put
    // the count back to 1.
    EXPECT_EQ(Global::data.gold, 600 + 200);
    EXPECT_EQ(Global::data.dailyCount, 1);
}

TEST_F(LogoSceneTest, rateShareAndMoreAskTheHostAndStayOnTheTitle)
{
    LogoScene* title = showTitle();
    ASSERT_NE(title, nullptr);
    for (eng::MenuItemImage* button : {title->getRateItem(), title->getShareItem(), title->getMoreItem()}) {
        // The share call arrives within the tap, since the fake capture reports success at once
        // and the default directory is accepted.
        input.tap(InputDriver::centreOf(*button));
    }
    advance(1.0f);
    EXPECT_EQ(director().getRunningScene(), title);
    EXPECT_EQ(callsTo("grade"), 1);
    EXPECT_EQ(callsTo("more"), 1);
    EXPECT_EQ(callsTo("share"), 1);
    EXPECT_EQ(buttonSounds(), 3);
}

// A host with nothing to open for rate and more (the desktop) gets no such buttons, and the
// column closes up: start, then share, the usual 10 points apart.
TEST_F(LogoSceneTest, rateAndMoreAreLeftOutWhenTheHostHasNoActionForThem)
{
    // Has to happen before the title is created, because the buttons are chosen while it is being
    // built.
    eng::HostCalls::getInstance()->unregisterAll();
    LogoScene* title = showTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getRateItem(), nullptr);
    EXPECT_EQ(title->getMoreItem(), nullptr);
    ASSERT_NE(title->getMenu(), nullptr);
    ASSERT_NE(title->getStartItem(), nullptr);
    ASSERT_NE(title->getShareItem(), nullptr);
    EXPECT_EQ(title->getMenu()->getChildrenCount(), 2u);
    const float gap =
        title->getStartItem()->getBoundingBox().getMinY() - title->getShareItem()->getBoundingBox().getMaxY();
    EXPECT_NEAR(gap, 10.0f, 0.01f);
}

TEST_F(LogoSceneTest, screenshotNamesAreTheLocalTimeWithoutLeadingZeros)
{
    struct Case {
        std::tm time;
        const char* name;
    };
    // The fields are joined without padding: 5 March 2024, 07:08:09 becomes 2024, 3, 5, 7, 8, 9.
    // That makes names ambiguous, as 1 November and 11 January at 01:00 both give 2024, then 111,
    // then 100, so a name must not be taken as unique.
    const Case cases[] = {
        {localTime(2024, 3, 5, 7, 8, 9), "202435789.png"},
        {localTime(2025, 12, 31, 23, 59, 59), "20251231235959.png"},
        {localTime(2024, 1, 1, 0, 0, 0), "202411000.png"},
        // Two moments that give the same name.
        {localTime(2024, 11, 1, 1, 0, 0), "2024111100.png"},
        {localTime(2024, 1, 11, 1, 0, 0), "2024111100.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogoScene::screenshotFileName(c.time), c.name);
    }
}

TEST_F(LogoSceneTest, screenshotPathTakesOnlyAPlainDirectoryFromTheHost)
{
    struct Case {
        const char* directory;
        std::optional<std::string> path;
    };
    // An accepted directory gets "/data/" and the file name, with a trailing slash dropped so that
    // none is doubled. ".." is refused as a whole path component, while "..hidden" is an ordinary
    // name. An empty directory is accepted, but a relative one or one with a line break gives no
    // path.
    const Case cases[] = {
        {"/sdcard/tankgame", "/sdcard/tankgame/data/1.png"},
        {"", "/data/1.png"},
        {"/sdcard/tankgame/", "/sdcard/tankgame/data/1.png"},
        {"/", "/data/1.png"},
        {"/sdcard/..hidden", "/sdcard/..hidden/data/1.png"},
        {"/sdcard/../etc", std::nullopt},
        {"/sdcard/..", std::nullopt},
        {"..", std::nullopt},
        {"relative/dir", std::nullopt},
        {"/sdcard/a\nb", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogoScene::screenshotPath(c.directory, "1.png"), c.path) << c.directory;
    }
}

TEST_F(LogoSceneTest, shareCapturesToTheHostDirectoryAndSharesOnSuccessOnly)
{
    // A fixed clock gives every capture in this test the same file name, so the paths differ by
    // directory alone.
    LogoScene::setLocalClock([] { return localTime(2024, 3, 5, 7, 8, 9); });
    LogoScene* title = showTitle();
    ASSERT_NE(title, nullptr);

    title->onShareCallBack(title->getShareItem());
    ASSERT_EQ(capture.paths.size(), 1u);
    EXPECT_EQ(capture.paths[0], "/sdcard/tankgame/data/202435789.png");
    ASSERT_EQ(callsTo("share"), 1);
    EXPECT_EQ(hostCalls.back().argument, "/sdcard/tankgame/data/202435789.png");

    capture.succeed = false;
    title->onShareCallBack(title->getShareItem());
    // The failed attempt was made, hence two paths, but it must not reach the host, so the share
    // count stays at 1.
    EXPECT_EQ(capture.paths.size(), 2u);
    EXPECT_EQ(callsTo("share"), 1);

    // No directory from the host: the path starts with "/data/".
    capture.succeed = true;
    sdkPath.clear();
    title->onShareCallBack(title->getShareItem());
    EXPECT_EQ(capture.paths.back(), "/data/202435789.png");

    // A directory that climbs out is refused before anything is written.
    sdkPath = "/sdcard/../system";
    title->onShareCallBack(title->getShareItem());
    // Still three paths: the refusal comes before the capture is asked. The two shares are the
    // first one and the one with an empty directory.
    EXPECT_EQ(capture.paths.size(), 3u);
    EXPECT_EQ(callsTo("share"), 2);
    EXPECT_EQ(director().getRunningScene(), title);
}

TEST_F(LogoSceneTest, withoutACaptureOrAHostShareDoesNothing)
{
    eng::ScreenCapture::setInstance(nullptr);
    eng::HostCalls::getInstance()->unregisterAll();
    LogoScene* title = showTitle();
    ASSERT_NE(title, nullptr);
    title->onShareCallBack(title->getShareItem());
    // With no host methods the title has no rate or more button, so both callbacks are handed null
    // here and must cope with it.
    title->onRateCallBack(title->getRateItem());
    title->onMoreCallBack(title->getMoreItem());
    step();
    EXPECT_EQ(director().getRunningScene(), title);
}

TEST_F(LogoSceneTest, backKeySavesAndAsksTheHostToConfirmQuitting)
{
    LogoScene* title = showTitle();
    ASSERT_NE(title, nullptr);
    Global::data.gold = 4321;
    input.pressBack();
    EXPECT_EQ(callsTo("showExitConfirm"), 1);
    // Clears the value in memory, so that finding 4321 after the load proves it came from what
    // Back had saved.
    Global::data.gold = 0;
    ASSERT_EQ(Global::initLoadData(), 1);
    EXPECT_EQ(Global::data.gold, 4321);
    // Back asks and leaves the title running; the decision to quit rests with the host.
    EXPECT_EQ(director().getRunningScene(), title);
}

} // namespace
