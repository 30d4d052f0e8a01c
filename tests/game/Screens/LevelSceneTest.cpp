/*
 * Drives the level select through its buttons, handlers and carousel, and checks what it shows and
 * where it leads. A test writes a frontier into Global::data, then either creates the screen alone
 * and calls its handlers, or runs it with show() and sends taps, drags and Back through the input
 * driver. Game time moves by advance(), so the checks on the entrance and the exit depend on exact
 * moments. The garage, the practice scene, the bests and the replays come from functions set on
 * LevelScene, which let tests put their own in place. These functions, the global data and the
 * singletons are static state, so the fixture sets up what the tests share and TearDown undoes it.
 */
#include "Screens/EquipScene.h"
#include "Screens/LevelScene.h"
#include "Screens/LogoScene.h"
#include "Input/MenuFocus.h"
#include "Controller/BattleState.h"
#include "Controller/PlayRules.h"
#include "Systems/GameSettings.h"
#include "Systems/AudioHelper.h"
#include "Systems/EquipSystem.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/ParticleManager.h"

#include "engine/app/HostCalls.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/InputDriver.h"
#include "tests/support/ResourceFixture.h"

#include <algorithm>
#include <string>

namespace {

using eng::ui::TouchEventType;
using testing_support::InputDriver;

// The size check must come first: for "ab" and "abc" the unsigned difference 2 - 3 would wrap to a
// huge offset, and compare() would throw.
bool endsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The level select on the generated English assets with a chosen frontier, a stand-in
// garage scene and a host that counts banners.
class LevelSceneTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // The recorder takes the engine's place before AudioHelper is first used here, so the
        // sounds of the screens land in it.
        eng::AudioEngine::setInstance(&audio);
        languagePath = "en/";
        // The search path is built from languagePath, which therefore has to be set before it.
        eng::FileUtils::getInstance()->addSearchPath(languagePath + "ui/");
        Global::resetData();
        AudioHelper::getInstance()->setSoundOn(true);
        // The scene is kept in the fixture, so a test can compare it with the running one. A
        // garage that is still null shows that this function was not called.
        LevelScene::setGarageScene([this] {
            garage = eng::Scene::create();
            return garage;
        });
        eng::HostCalls::getInstance()->registerMethod(JniUtility::kSdkClass, "showBanner", "()V",
                                                      [this](const eng::HostCalls::Args&) {
                                                          ++banners;
                                                          return eng::HostCalls::Result{};
                                                      });
    }

    void TearDown() override
    {
        // The garage function and the banner method capture the fixture, and the bests functions
        // of some tests capture a local book, so they are taken out before those objects are gone.
        LevelScene::setGarageScene({});
        LevelScene::setPracticeScene({});
        LevelScene::setBestsSource({});
        Global::endPractice();
        BattleState::resetToProcessStart();
        GameSettings::reset();
        eng::HostCalls::getInstance()->unregisterAll();
        // The screen and the garage are released while the base fixture is still up.
        level = nullptr;
        garage = nullptr;
        ResourceFixture::TearDown();
        ParticleManager::destroyInstance();
        AudioHelper::destroyInstance();
        // The recorder is a member of the fixture, so the engine must stop pointing at it before
        // the fixture is destroyed.
        eng::AudioEngine::setInstance(nullptr);
    }

    // Writes the values as they are, without clamping, so that tests can set damaged frontiers.
    // The current level is always 1, which makes a pick of any other level visible in curLevel.
    void setProgress(int maxMap, int maxLevel, int curMap)
    {
        Global::data.maxMap = maxMap;
        Global::data.maxLevel = maxLevel;
        Global::data.curMap = curMap;
        Global::data.curLevel = 1;
    }

    // Runs a new level-select scene; `settle` lets the entrance animation finish.
    LevelScene* show(bool settle = true)
    {
        eng::Ptr<eng::Scene> scene = LevelScene::createScene();
        if (!scene || scene->getChildren().empty()) {
            ADD_FAILURE() << "no level select";
            return nullptr;
        }
        // The level select is not the scene itself but its first child.
        level = eng::dynamicPtrCast<LevelScene>(scene->getChildren().front());
        // runWithScene() starts the director with its first scene; once a scene is running, as on
        // a second show() in one test, the new one has to replace it.
        if (director().getRunningScene() == nullptr) {
            director().runWithScene(scene.get());
        } else {
            director().replaceScene(scene.get());
        }
        step();
        if (settle) {
            // The entrance ends a little after 1.05 s, when level 6 has arrived, so 1.2 s covers
            // it.
            advance(1.2f);
        }
        // The entrance plays the button sound too; dropping it here lets buttonSounds() count just
        // what the test causes.
        audio.clear();
        // The fixture's reference keeps the screen alive, so the raw pointer stays good after the
        // screen has left, until the next show() or TearDown.
        return level.get();
    }

    int buttonSounds() const
    {
        const auto played = audio.effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), "sounds/button.mp3"));
    }

    // Compares with the scene that holds the layer. It dereferences the screen, so show() must
    // have succeeded first.
    bool onLevelSelect() { return director().getRunningScene() == level->getParent(); }
    // Unlike the level select, the title is a scene itself, so the cast is on the running scene.
    bool onTitle() { return dynamic_cast<LogoScene*>(director().getRunningScene()) != nullptr; }

    eng::RecordingAudioEngine audio;
    InputDriver input;
    eng::Ptr<LevelScene> level;
    eng::Ptr<eng::Scene> garage;
    int banners = 0;
};

TEST_F(LevelSceneTest, levelButtonsFollowTheSavedFrontier)
{
    // One row is a frontier, the map to look at, and what its six buttons should show.
    struct Case {
        int maxMap;
        int maxLevel;
        int map;
        int open;   // levels 1..open are open
        int newest; // the highlighted marker, 0 for none
    };
    // With the frontier at map 2, level 4, map 1 lies behind it and has all 6 levels open with
    // none highlighted, map 2 has 1 to 4 open with 4 highlighted, and map 3 has none. The damaged
    // 9, 99 counts as 3, 6, and -5 counts as map 1, which leaves map 2 locked.
    const Case cases[] = {
        {1, 1, 1, 1, 1},
        {1, 1, 2, 0, 0},
        {1, 1, 3, 0, 0},
        {2, 4, 1, 6, 0},
        {2, 4, 2, 4, 4},
        {2, 4, 3, 0, 0},
        {3, 6, 1, 6, 0},
        {3, 6, 3, 6, 6},
        {3, 2, 3, 2, 2},
        // Damaged frontiers count as the nearest real one.
        {0, 0, 1, 1, 1},
        {-5, 3, 2, 0, 0},
        {9, 99, 3, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "maxMap " << c.maxMap << " maxLevel " << c.maxLevel << " map " << c.map);
        setProgress(c.maxMap, c.maxLevel, 1);
        eng::Ptr<LevelScene> screen = LevelScene::create();
        ASSERT_TRUE(screen);
        // The screen is not run here, so no entrance hides the markers, and the handler alone must
        // bring buttons, markers and curMap to the chosen map.
        screen->onCallBack(screen->getMapItem(c.map));
        EXPECT_EQ(Global::data.curMap, c.map);
        const std::string map = std::to_string(c.map);
        for (int i = 1; i <= LevelScene::kLevelCount; ++i) {
            eng::ui::Button* button = screen->getLevelButton(i);
            eng::ui::ImageView* marker = screen->getLevelMarker(i);
            ASSERT_NE(button, nullptr);
            ASSERT_NE(marker, nullptr);
            const bool open = i <= c.open;
            EXPECT_EQ(button->isEnabled(), open) << i;
            EXPECT_EQ(button->isBright(), open) << i;
            EXPECT_EQ(LevelScene::isLevelLocked(c.map, i), !open) << i;
            EXPECT_EQ(marker->isVisible(), open) << i;
            // On a marker the _h picture means the newest level.
            EXPECT_TRUE(endsWith(marker->getTextureFile(), i == c.newest ? "ui/levelUI/btn_level_h.png"
                                                                         : "ui/levelUI/btn_level_n.png"))
                << i << " " << marker->getTextureFile();
            // On a button the two pictures depend on the map alone: _h is the normal one and _n
            // the disabled one, whether or not the level is open.
            EXPECT_TRUE(endsWith(button->getNormalPicture().name, "btn_level_" + map + "_h.png")) << i;
            EXPECT_TRUE(endsWith(button->getDisabledPicture().name, "btn_level_" + map + "_n.png")) << i;
        }
    }
}

TEST_F(LevelSceneTest, clearedLevelsShowTheirBestStarsAndTime)
{
    BestsBook book;
    // 71.5 s reads 1:11, so the fraction is dropped and not rounded up; with 150 of 200 hp left
    // the run has three stars. The next one, 130 s with 10 of 200 left, reads 2:10 with one star.
    book.offer(BattleResult{.map = 2, .level = 1, .won = true, .seconds = 71.5f, .hpLeft = 150.0f, .maxHp = 200.0f});
    book.offer(BattleResult{.map = 2, .level = 2, .won = true, .seconds = 130.0f, .hpLeft = 10.0f, .maxHp = 200.0f});
    // A best past the frontier (another save's) shows nothing on a locked button.
    book.offer(BattleResult{.map = 2, .level = 5, .won = true, .seconds = 99.0f, .hpLeft = 99.0f, .maxHp = 200.0f});
    LevelScene::setBestsSource([&book](int m, int l) { return book.level(m, l); });
    setProgress(2, 3, 1);
    eng::Ptr<LevelScene> screen = LevelScene::create();
    ASSERT_TRUE(screen);
    screen->onCallBack(screen->getMapItem(2));
    ASSERT_NE(screen->getBestLabel(1), nullptr);
    EXPECT_EQ(screen->getBestLabel(1)->getString(), "★★★ 1:11");
    ASSERT_NE(screen->getBestLabel(2), nullptr);
    EXPECT_EQ(screen->getBestLabel(2)->getString(), "★☆☆ 2:10");
    // Level 3 is open but has no best, 4 and 6 are locked without one, and 5 is locked in spite of
    // its best.
    for (const int shown : {3, 4, 5, 6}) {
        EXPECT_EQ(screen->getBestLabel(shown), nullptr) << shown;
    }
    // Another map's buttons show that map's bests: none here.
    screen->onCallBack(screen->getMapItem(1));
    EXPECT_EQ(screen->getBestLabel(1), nullptr);
    // The source refers to the local book, so it must not outlast this test.
    LevelScene::setBestsSource({});
}

// A WATCH button over each open level with a kept best run; it plays that run and the
// level select stays where it is.
TEST_F(LevelSceneTest, watchButtonsStandOverOpenLevelsWithABestReplayAndPlayIt)
{
    // Filled by the second function below, which stands in for playing the replay; the first one
    // answers whether a level has a replay.
    std::vector<std::pair<int, int>> watched;
    // Level 5 has a replay past the frontier (another save's): no button on its lock.
    LevelScene::setReplayWatch({[](int m, int l) { return m == 2 && (l == 2 || l == 5); },
                                [&watched](int m, int l) { watched.emplace_back(m, l); }});
    setProgress(2, 3, 2);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    for (int l = 1; l <= LevelScene::kLevelCount; ++l) {
        // Level 2 alone is both open and has a replay: 1 and 3 are open without one, and 5 has one
        // but lies past the frontier at level 3.
        EXPECT_EQ(screen->getWatchButton(l) != nullptr, l == 2) << l;
    }
    eng::ui::Button* watch = screen->getWatchButton(2);
    ASSERT_NE(watch, nullptr);
    const std::vector<eng::Node*> reachable = MenuFocus::pressables();
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), watch), reachable.end()) << "keys and pads reach it";

    // The button lies over level 2, which is open, so a tap that also reached the level would set
    // curLevel to 2 and start the exit. The checks below rule that out.
    input.tap(InputDriver::centreOf(*watch));
    EXPECT_EQ(watched, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_FALSE(screen->isLeaving()) << "the level itself was not picked";
    EXPECT_EQ(Global::data.curLevel, 1);
    // The exit hands over in about half a second, so a full second would show a late change of
    // scene.
    advance(1.0f);
    EXPECT_TRUE(onLevelSelect());

    // Another map shows its own: none there.
    screen->onCallBack(screen->getMapItem(1));
    EXPECT_EQ(screen->getWatchButton(2), nullptr);
    LevelScene::setReplayWatch({});
    // The buttons are worked out again when a map is chosen, so going back to map 2 is what shows
    // that the watcher is gone.
    screen->onCallBack(screen->getMapItem(2));
    EXPECT_EQ(screen->getWatchButton(2), nullptr) << "with no watcher in place, none";
}

TEST_F(LevelSceneTest, theDifficultySwitchShowsTheChoiceAndKeepsIt)
{
    setProgress(1, 1, 1);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    // The chosen button is told by its picture, whose name ends in _on.png.
    const auto chosen = [screen](Difficulty d) {
        return endsWith(screen->getDifficultyButton(d)->getNormalPicture().name, "_on.png");
    };
    // No choice has been made in this test, so Normal is the default.
    EXPECT_TRUE(chosen(Difficulty::Normal));
    EXPECT_FALSE(chosen(Difficulty::Hard));
    const std::vector<eng::Node*> reachable = MenuFocus::pressables();
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), screen->getDifficultyButton(Difficulty::Hard)),
              reachable.end());

    input.tap(InputDriver::centreOf(*screen->getDifficultyButton(Difficulty::Hard)));
    // One tap must reach the rules that battles read and the settings, besides the picture on the
    // button.
    EXPECT_EQ(PlayRules::difficulty(), Difficulty::Hard);
    EXPECT_EQ(GameSettings::current().difficulty, Difficulty::Hard);
    EXPECT_TRUE(chosen(Difficulty::Hard));
    EXPECT_FALSE(chosen(Difficulty::Normal));
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_FALSE(screen->isLeaving());
}

// PRACTICE BOSS on the levels already won: behind the frontier, or the frontier with a win.
TEST_F(LevelSceneTest, practiceButtonsStandOnClearedLevelsAndStartTheirBoss)
{
    // The frontier is map 2, level 4, so levels 1 to 3 are behind it and have the button. Level 4
    // is open but has no win in the book, so it has none.
    BestsBook bests;
    bests.offer(BattleResult{.map = 2, .level = 3, .won = true, .seconds = 90.0f, .hpLeft = 100.0f, .maxHp = 200.0f});
    LevelScene::setBestsSource([&bests](int map, int l) { return bests.level(map, l); });
    eng::Ptr<eng::Scene> practice;
    LevelScene::setPracticeScene([&practice] {
        practice = eng::Scene::create();
        return practice;
    });
    setProgress(2, 4, 2);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    for (int l = 1; l <= LevelScene::kLevelCount; ++l) {
        EXPECT_EQ(screen->getPracticeButton(l) != nullptr, l <= 3) << l;
    }
    input.tap(InputDriver::centreOf(*screen->getPracticeButton(2)));
    EXPECT_EQ(Global::data.curLevel, 2);
    // Practice is static state that outlasts the screen; TearDown ends it.
    EXPECT_TRUE(PlayRules::practice());
    EXPECT_TRUE(Global::practising());
    advance(1.0f);
    EXPECT_EQ(director().getRunningScene(), practice.get());
    // The fixture's garage function sets this pointer, so null means the garage was not even made.
    EXPECT_EQ(garage, nullptr) << "straight to the battle, past the garage";
}

TEST_F(LevelSceneTest, mapsPastTheFrontierCarryALockBadge)
{
    // badged[0] is map 1, so the loop below looks up map - 1.
    struct Case {
        int maxMap;
        bool badged[3];
    };
    // A frontier of map 0 counts as map 1: maps 2 and 3 are badged, as in the first row.
    const Case cases[] = {
        {1, {false, true, true}}, {2, {false, false, true}}, {3, {false, false, false}}, {0, {false, true, true}}};
    for (const Case& c : cases) {
        setProgress(c.maxMap, 1, 1);
        eng::Ptr<LevelScene> screen = LevelScene::create();
        ASSERT_TRUE(screen);
        for (int map = 1; map <= LevelScene::kMapCount; ++map) {
            eng::Node* badge = screen->getLockBadge(map);
            EXPECT_EQ(badge != nullptr, c.badged[map - 1]) << "maxMap " << c.maxMap << " map " << map;
            if (badge != nullptr) {
                // As a child of the map's item, the badge moves with it when the carousel turns.
                EXPECT_EQ(badge->getParent(), screen->getMapItem(map));
            }
        }
    }
}

TEST_F(LevelSceneTest, buildsOnTheSavedMapWithTheCarouselAndTheBanner)
{
    setProgress(2, 3, 2);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    // The host method was called once for one showing of the screen.
    EXPECT_EQ(banners, 1);
    ASSERT_NE(screen->getRotateMenu(), nullptr);
    EXPECT_EQ(screen->getRotateMenu()->getPosition(), eng::Vec2(400.0f, 310.0f));
    EXPECT_EQ(screen->getRotateMenu()->getLocalZOrder(), 2);
    EXPECT_EQ(screen->getRotateMenu()->getCurrentItem(), screen->getMapItem(2));
    for (int map = 1; map <= 3; ++map) {
        // Items stand in map order from index 0, and the tag is the map number from 1.
        EXPECT_EQ(screen->getRotateMenu()->getItems()[static_cast<std::size_t>(map - 1)].get(), screen->getMapItem(map));
        EXPECT_EQ(screen->getMapItem(map)->getTag(), map);
    }
    ASSERT_NE(screen->getGuideLayer(), nullptr);
    // The guide layer lies at 100, above the carousel at 2.
    EXPECT_EQ(screen->getGuideLayer()->getLocalZOrder(), 100);
    ASSERT_NE(screen->getLevelTitle(), nullptr);
    EXPECT_TRUE(endsWith(screen->getLevelTitle()->getTextureFile(), "ui/levelUI/title_map_2.png"));
    // The top bar's children: the title, the gift button and glow, the back button.
    for (eng::Node* child : {static_cast<eng::Node*>(screen->getLevelTitle()),
                             static_cast<eng::Node*>(screen->getGiftButton()),
                             static_cast<eng::Node*>(screen->getBackButton()), screen->getGiftLight()}) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getParent(), screen->getTopBar());
    }
    // The back button acts through its touch listener, so without one a tap would do nothing.
    EXPECT_TRUE(screen->getBackButton()->hasTouchEventListener());
    // Nothing to give: the gift button and its glow are not shown.
    EXPECT_FALSE(screen->getGiftButton()->isVisible());
    EXPECT_FALSE(screen->getGiftLight()->isVisible());
}

TEST_F(LevelSceneTest, aDamagedCurrentMapShowsTheFirstMap)
{
    setProgress(1, 1, 7);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    // The bad map 7 is corrected in the global data itself, not just on the screen, so later
    // screens read 1 as well.
    EXPECT_EQ(Global::data.curMap, 1);
    EXPECT_EQ(screen->getRotateMenu()->getCurrentItem(), screen->getMapItem(1));
    EXPECT_TRUE(screen->getLevelButton(1)->isEnabled());
}

TEST_F(LevelSceneTest, entranceSlidesTheBarsInAndRevealsMarkersAfterTheLastButton)
{
    setProgress(1, 3, 1);
    // Without settling, show() returns after a single step, when the bars are still far outside
    // and just the first button has appeared.
    LevelScene* screen = show(false);
    ASSERT_NE(screen, nullptr);
    const float topRest = 440.0f;
    const float bottomRest = 30.0f;
    EXPECT_GT(screen->getTopBar()->getPositionY(), topRest + 50.0f);
    EXPECT_LT(screen->getBottomBar()->getPositionY(), bottomRest - 50.0f);
    for (int i = 1; i <= 6; ++i) {
        // Level 1 lies at 9 and level 6 at 4, so an earlier button covers a later one where they
        // overlap, and the markers at 10 lie above them all.
        EXPECT_EQ(screen->getLevelButton(i)->getLocalZOrder(), 10 - i);
        EXPECT_EQ(screen->getLevelMarker(i)->getLocalZOrder(), 10);
        EXPECT_FALSE(screen->getLevelMarker(i)->isVisible());
        EXPECT_EQ(screen->getLevelButton(i)->isVisible(), i == 1) << i;
    }

    // The bars have reached their places within 0.4 s, well before the last button comes.
    advance(0.4f);
    EXPECT_NEAR(screen->getTopBar()->getPositionY(), topRest, 0.01f);
    EXPECT_NEAR(screen->getBottomBar()->getPositionY(), bottomRest, 0.01f);

    // Level 6 shows at 0.9 s and arrives 0.15 s later; only then do the markers appear.
    advance(0.6f);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(screen->getLevelMarker(i)->isVisible()) << i;
    }
    // Now at about 1.0 s. Clearing here leaves just the sounds of the next 0.1 s, in which level 6
    // arrives at 1.05 s, and that must be one.
    audio.clear();
    advance(0.1f);
    EXPECT_EQ(buttonSounds(), 1);
    for (int i = 1; i <= 6; ++i) {
        // The frontier is level 3, so three markers appear, while the locked buttons 4 to 6 are
        // visible without one.
        EXPECT_EQ(screen->getLevelMarker(i)->isVisible(), i <= 3) << i;
        EXPECT_TRUE(screen->getLevelButton(i)->isVisible()) << i;
    }
    // The markers need this extra time to come to rest at full scale.
    advance(0.35f);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(screen->getLevelButton(i)->getPosition(), screen->getLevelMarker(i)->getPosition()) << i;
        EXPECT_NEAR(screen->getLevelMarker(i)->getScale(), 1.0f, 1e-4f) << i;
    }
}

TEST_F(LevelSceneTest, pickingAnOpenLevelStoresItAndOpensTheGarageAfterTheBarsLeave)
{
    setProgress(2, 4, 2);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    // Read after the entrance, when the bars are at rest. Two exit runs add up on them: the top
    // bar ends 240 higher, twice the 120 it moves when Back is used, so from 440 to 680.
    const float topRest = screen->getTopBar()->getPositionY();
    const float bottomRest = screen->getBottomBar()->getPositionY();

    input.tap(InputDriver::centreOf(*screen->getLevelButton(3)));
    EXPECT_EQ(Global::data.curMap, 2);
    EXPECT_EQ(Global::data.curLevel, 3);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_TRUE(screen->isLeaving());

    // The scene changes between 0.45 s and 0.55 s after the tap; the two checks close in on the
    // half second that the bars take to leave.
    advance(0.45f);
    EXPECT_TRUE(onLevelSelect());
    advance(0.1f);
    ASSERT_TRUE(garage);
    EXPECT_EQ(director().getRunningScene(), garage.get());
    // Both exit runs moved the same bars.
    EXPECT_NEAR(screen->getTopBar()->getPositionY(), topRest + 240.0f, 0.01f);
    EXPECT_NEAR(screen->getBottomBar()->getPositionY(), bottomRest - 120.0f, 0.01f);
}

TEST_F(LevelSceneTest, aLockedMapCanBeShownButItsLevelsRefuse)
{
    setProgress(1, 1, 1);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    // A lock does not stop a map from being chosen: curMap and the title change to map 3.
    screen->onCallBack(screen->getMapItem(3));
    EXPECT_EQ(Global::data.curMap, 3);
    EXPECT_TRUE(endsWith(screen->getLevelTitle()->getTextureFile(), "ui/levelUI/title_map_3.png"));
    audio.clear();

    input.tap(InputDriver::centreOf(*screen->getLevelButton(1)));
    // The button is disabled and may drop the tap by itself, so the handler is called directly as
    // well, to show that it checks the lock on its own.
    screen->onLevelGameCallBack(screen->getLevelButton(1), TouchEventType::Ended);
    advance(1.0f);
    EXPECT_EQ(Global::data.curLevel, 1);
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_EQ(buttonSounds(), 0);
    EXPECT_TRUE(onLevelSelect());
    EXPECT_FALSE(garage);
}

TEST_F(LevelSceneTest, levelHandlerIgnoresOtherEventsAndBadTags)
{
    // With everything open, a refusal must come from the event type or the tag and not from a
    // lock.
    setProgress(3, 6, 1);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    for (TouchEventType type : {TouchEventType::Began, TouchEventType::Moved, TouchEventType::Canceled}) {
        screen->onLevelGameCallBack(screen->getLevelButton(2), type);
    }
    eng::Ptr<eng::Node> stray = eng::Node::create();
    // Tags 0 and 7 lie just outside the levels 1 to 6.
    for (int tag : {0, 7, -1}) {
        stray->setTag(tag);
        screen->onLevelGameCallBack(stray.get(), TouchEventType::Ended);
    }
    // A null sender is ignored even with the event that would pick a level.
    screen->onLevelGameCallBack(nullptr, TouchEventType::Ended);
    advance(1.0f);
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_TRUE(onLevelSelect());
    EXPECT_EQ(Global::data.curLevel, 1);
    EXPECT_EQ(buttonSounds(), 0);
}

TEST_F(LevelSceneTest, aGarageThatCannotBeMadeBringsTheBarsBack)
{
    // Returns an empty pointer, which stands for a garage that failed to be created.
    LevelScene::setGarageScene([] { return eng::Ptr<eng::Scene>(); });
    setProgress(3, 6, 1);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    const eng::Vec2 topRest = screen->getTopBar()->getPosition();
    const eng::Vec2 bottomRest = screen->getBottomBar()->getPosition();
    screen->onLevelGameCallBack(screen->getLevelButton(2), TouchEventType::Ended);
    // By 0.6 s the bars have left, the garage has been asked for, and the failure must have been
    // handled: the bars are back exactly where they were, and the screen is no longer leaving.
    advance(0.6f);
    EXPECT_TRUE(onLevelSelect());
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_EQ(screen->getTopBar()->getPosition(), topRest);
    EXPECT_EQ(screen->getBottomBar()->getPosition(), bottomRest);

    // The screen still works: another pick leaves again.
    screen->onLevelGameCallBack(screen->getLevelButton(3), TouchEventType::Ended);
    // The leaving flag was cleared after the failure, or this second pick would be refused.
    EXPECT_TRUE(screen->isLeaving());
    EXPECT_EQ(Global::data.curLevel, 3);
}

TEST_F(LevelSceneTest, pickingALevelOpensTheRealGarage)
{
    // An empty function puts the built-in garage back in place of the fixture's plain scene.
    LevelScene::setGarageScene({});
    // The real garage gets its item data and sprite frames loaded beforehand; the tests with the
    // plain scene do without them.
    EquipSystem::loadGameItemData();
    for (const char* sheet : {"ui/player/tank.plist", "ui/bullet/bullets.plist"}) {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(languagePath + sheet);
    }
    setProgress(1, 2, 1);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    input.tap(InputDriver::centreOf(*screen->getLevelButton(2)));
    advance(0.6f);
    eng::Scene* running = director().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    // Like the level select, the garage is the first child of its scene, so the cast is on the
    // child.
    EXPECT_NE(dynamic_cast<EquipScene*>(running->getChildren().front().get()), nullptr);
    EXPECT_EQ(Global::data.curMap, 1);
    EXPECT_EQ(Global::data.curLevel, 2);
}

TEST_F(LevelSceneTest, backButtonAndBackKeyReturnToTheTitle)
{
    // The second pass starts from the title left running by the first one, so show() replaces that
    // scene.
    for (bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "Back key" : "back button");
        setProgress(1, 1, 1);
        LevelScene* screen = show();
        ASSERT_NE(screen, nullptr);
        const float topRest = screen->getTopBar()->getPositionY();
        if (useKey) {
            // The second press comes while the screen is already leaving. It must add neither a
            // sound nor another exit run, which would lift the top bar by 240 instead of 120.
            input.pressBack();
            input.pressBack();
        } else {
            input.tap(InputDriver::centreOf(*screen->getBackButton()));
        }
        EXPECT_EQ(buttonSounds(), 1);
        advance(0.45f);
        EXPECT_TRUE(onLevelSelect());
        advance(0.1f);
        EXPECT_TRUE(onTitle());
        // One exit, even when Back came twice.
        EXPECT_NEAR(screen->getTopBar()->getPositionY(), topRest + 120.0f, 0.01f);
        EXPECT_EQ(Global::data.curMap, 1);
    }
}

TEST_F(LevelSceneTest, otherTopBarChildrenAndOtherEventsDoNothing)
{
    setProgress(1, 1, 1);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    // With nothing to give, the gift button is hidden, so a tap on its place must do nothing.
    input.tap(InputDriver::centreOf(*screen->getGiftButton()));
    // The title is in the top bar but is no button, and the back button acts on Ended alone, so
    // Began and Canceled must not start the exit.
    screen->onLevelCallBack(screen->getLevelTitle(), TouchEventType::Ended);
    screen->onLevelCallBack(screen->getBackButton(), TouchEventType::Began);
    screen->onLevelCallBack(screen->getBackButton(), TouchEventType::Canceled);
    advance(1.0f);
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_EQ(buttonSounds(), 0);
    EXPECT_TRUE(onLevelSelect());
}

TEST_F(LevelSceneTest, turningTheCarouselChoosesTheMapInFront)
{
    // Map 2 lies behind the frontier at map 3, so after the turn its six levels are open, although
    // the frontier's own level is just 2.
    setProgress(3, 2, 1);
    LevelScene* screen = show();
    ASSERT_NE(screen, nullptr);
    // A drag to the left brings the next map to the front; it is chosen when the ring settles.
    input.drag({500.0f, 300.0f}, {350.0f, 300.0f});
    // Gives the ring time to settle, since the map is not chosen before that.
    advance(0.3f);
    EXPECT_EQ(Global::data.curMap, 2);
    EXPECT_TRUE(endsWith(screen->getLevelTitle()->getTextureFile(), "ui/levelUI/title_map_2.png"));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(screen->getLevelButton(i)->isEnabled()) << i;
        EXPECT_TRUE(endsWith(screen->getLevelButton(i)->getNormalPicture().name, "btn_level_2_h.png")) << i;
    }
    EXPECT_GE(buttonSounds(), 1);
}

} // namespace
