/*
 * Checks the task popup and its rows by driving them with touches and simulated time, then
 * comparing labels, visible pieces, sounds, posted gold notifications and the record on disk. The
 * popup and its rows work on the global record, so tests set a task's fields first and then open
 * the popup or set up a cell. A claim runs from the obtain button through the cell's touch handler
 * to the gold, the claimed flag, the notification and the save file. Closing runs through the
 * popup's callback when one is set, and otherwise the popup removes itself.
 */
#include "Screens/TaskLayer.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameTexts.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"
#include "Widgets/MaskLayer.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputDriver.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using testing_support::InputDriver;

constexpr const char* kButtonSound = "sounds/button.mp3";

// A running scene, the generated English layout and fonts, a default record, a recorder
// for the sounds and a count of gold notifications.
class TaskLayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::AudioEngine::setInstance(&audio);
        languagePath = "en/";
        // Gold starts at 500 and the task flags are clear after this, which the expected sums and
        // row states below rely on. The record is global, so without the reset one test's claims
        // would reach the next.
        Global::resetData();
        _scene = eng::Scene::create();
        director().runWithScene(_scene.get());
        step();
        // Drops whatever was recorded while the scene started, so that the sound checks see only
        // what the test itself causes.
        audio.clear();
        eng::NotificationCenter::getInstance()->addObserver(
            &_observer, [this](eng::Ref*) { ++moneyPosts; }, kMoneyChangeNotify);
    }

    void TearDown() override
    {
        // The observer's lambda captures this fixture, so it has to be gone before the fixture is
        // destroyed; a later gold notification would otherwise call into a dead object.
        eng::NotificationCenter::getInstance()->removeAllObservers(&_observer);
        _scene = nullptr;
        EngineFixture::TearDown();
        AudioHelper::destroyInstance();
        // The recorder is a member of the fixture, and the engine's global pointer must not
        // outlive it.
        eng::AudioEngine::setInstance(nullptr);
    }

    // The popup at z-order 101, owned by the scene alone, grown to full size.
    TaskLayer* open(TaskLayer::Callback callback = {})
    {
        eng::Ptr<TaskLayer> popup = TaskLayer::create(std::move(callback));
        if (!popup) {
            // ADD_FAILURE records the failure but does not stop the test, so callers have to check
            // the returned pointer before using it.
            ADD_FAILURE() << "no task popup";
            return nullptr;
        }
        _scene->addChild(popup, 101);
        // The extra 0.1 seconds carries the popup past the end of its growth, so tap positions are
        // taken from nodes at their final size.
        advance(TaskLayer::kGrowDuration + 0.1f);
        // Once the local Ptr goes out of scope the scene holds the popup, so this raw pointer is
        // good only until the popup leaves the scene.
        return popup.get();
    }

    void tap(const eng::Node& node) { input.tap(InputDriver::centreOf(node)); }

    int buttonSounds() const
    {
        const auto played = audio.effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), kButtonSound));
    }

    // Reads back the file on disk rather than the record in memory, which is how a test tells a
    // saved claim from an unsaved one. On a missing file it returns a zeroed record. It uses
    // EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    SaveRecord savedRecord() const
    {
        SaveRecord r{};
        std::FILE* f = std::fopen(Global::recordPath().c_str(), "rb");
        EXPECT_NE(f, nullptr);
        if (f != nullptr) {
            EXPECT_EQ(std::fread(&r, 1, sizeof(r), f), sizeof(r));
            std::fclose(f);
        }
        return r;
    }

    eng::Scene& scene() { return *_scene; }

    eng::RecordingAudioEngine audio;
    InputDriver input;
    // Counts gold notifications, so a test can tell a single payment from a repeated one.
    int moneyPosts = 0;

private:
    eng::Ptr<eng::Scene> _scene;
    // Serves only as the identity under which the observer is registered and later removed.
    eng::Ref _observer;
};

// What a row shows: which of the three right-hand pieces is visible.
struct Shown {
    bool progress, obtain, claimed;
    // The defaulted comparison lets one EXPECT_EQ check all three pieces, so a row showing two of
    // them at once fails as well.
    bool operator==(const Shown&) const = default;
};

Shown shown(const TaskCell& cell)
{
    return {cell.getProgressLabel()->isVisible(), cell.getObtainButton()->isVisible(),
            cell.getAlreadyGetPicture()->isVisible()};
}

TEST_F(TaskLayerTest, listHoldsTwentyRowsInTaskOrder)
{
    // One task gets a counter different from the rest, so a row that read another task's progress
    // would be noticed. It is set before the popup opens because the rows are filled from the
    // record as it stands then.
    Global::data.tasks[3].progress = 37;
    TaskLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTaskList()->getParent(), popup->getTaskBg());
    ASSERT_EQ(popup->getTaskList()->getItems().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        TaskCell* cell = popup->getCell(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getIndex(), i);
        EXPECT_EQ(cell->getNameLabel()->getString(), GameTexts::kTaskNames[static_cast<std::size_t>(i)].en);
        EXPECT_EQ(cell->getGoldLabel()->getString(), std::to_string(Global::goldNum[i]));
        const int progress = i == 3 ? 37 : 0;
        EXPECT_EQ(cell->getProgressLabel()->getString(),
                  std::to_string(progress) + "/" + std::to_string(Global::taskNum[i]));
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        EXPECT_EQ(shown(*cell), (Shown{true, false, false}));
        EXPECT_EQ(cell->getContentSize(), eng::Size(500.0f, 43.0f));
        EXPECT_TRUE(cell->isScale9Enabled());
    }
    EXPECT_EQ(popup->getCell(0)->getProgressLabel()->getString(), "0/100");
    // With twenty rows the valid indexes are 0 to 19, so 20 and -1 are the nearest ones outside
    // and must give null.
    EXPECT_EQ(popup->getCell(20), nullptr);
    EXPECT_EQ(popup->getCell(-1), nullptr);
    // Rows run down the list from its top.
    EXPECT_GT(popup->getCell(0)->getPositionY(), popup->getCell(1)->getPositionY());
    EXPECT_TRUE(eng::MissingResources::names().empty());
}

// In both languages, at every task's name, reward and full progress count, the name, the
// coin, the reward and the last column keep apart and stay inside the row.
TEST_F(TaskLayerTest, rowPiecesNeverTouchAtTheirWidest)
{
    constexpr float kGap = 2.0f;
    // Two boxes count as apart when at least kGap lies between them: if the left one ends at 100,
    // the right one must start at 102 or later. Overlapping boxes fail the same comparison.
    const auto apart = [&](const eng::Rect& left, const eng::Rect& right) {
        return left.getMaxX() + kGap <= right.getMinX();
    };
    for (const char* language : {"en/", "zh/"}) {
        languagePath = language;
        for (int i = 0; i < SaveRecord::kTaskCount; ++i) {
            SCOPED_TRACE(std::string(language) + " task " + std::to_string(i));
            // A counter equal to its target gives the progress label its full length, the widest
            // it gets in normal play.
            Global::data.tasks[i].progress = Global::data.tasks[i].target;
            // A new cell is made on each pass, after languagePath has been set, so that it is
            // built for the language under test.
            eng::Ptr<TaskCell> cell = TaskCell::create();
            ASSERT_TRUE(cell);
            cell->setupTaskCell(i);
            const eng::Rect name = cell->getNameLabel()->getBoundingBox();
            const eng::Rect coin = cell->getGoldIcon()->getBoundingBox();
            const eng::Rect reward = cell->getGoldLabel()->getBoundingBox();
            // An empty or missing name would pass the spacing checks below trivially, so the label
            // must first prove that it has real width.
            EXPECT_GT(name.size.width, 50.0f);
            EXPECT_GE(name.getMinX(), 0.0f);
            EXPECT_TRUE(apart(name, coin)) << name.getMaxX() << " vs " << coin.getMinX();
            EXPECT_TRUE(apart(coin, reward)) << coin.getMaxX() << " vs " << reward.getMinX();
            // All three pieces that can fill the last column are measured, including those hidden
            // in the row's present state, because each of them takes its turn there.
            for (eng::Node* state : std::initializer_list<eng::Node*>{
                     cell->getProgressLabel(), cell->getObtainButton(), cell->getAlreadyGetPicture()}) {
                const eng::Rect box = state->getBoundingBox();
                EXPECT_TRUE(apart(reward, box)) << reward.getMaxX() << " vs " << box.getMinX();
                EXPECT_LE(box.getMaxX(), TaskCell::kWidth);
            }
        }
    }
    EXPECT_TRUE(eng::MissingResources::names().empty());
}

// The two flags alone decide what a row shows; the counter never does.
TEST_F(TaskLayerTest, flagsDecideWhatARowShows)
{
    struct Case {
        int progress;
        std::uint8_t reached, claimed;
        Shown expected;
    };
    // The second and third rows are the telling ones: a full counter of 100 with the flag clear
    // still shows progress, while a counter of 5 with the flag set offers the reward. A claimed
    // flag without the reached flag shows progress too, and a reached byte of 9 counts as set,
    // since any nonzero value does.
    const Case cases[] = {
        {37, 0, 0, {true, false, false}},
        {100, 0, 0, {true, false, false}},
        {5, 1, 0, {false, true, false}},
        {100, 1, 0, {false, true, false}},
        {100, 1, 1, {false, false, true}},
        {0, 0, 1, {true, false, false}},
        {0, 9, 0, {false, true, false}},
    };
    // The same cell serves every case, so setting it up must also hide what the previous case left
    // visible.
    eng::Ptr<TaskCell> cell = TaskCell::create();
    ASSERT_TRUE(cell);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " " + std::to_string(c.reached) + std::to_string(c.claimed));
        TaskRecord& task = Global::data.tasks[0];
        task.progress = c.progress;
        task.reached = c.reached;
        task.claimed = c.claimed;
        cell->setupTaskCell(0);
        EXPECT_EQ(shown(*cell), c.expected);
        EXPECT_EQ(cell->getProgressLabel()->getString(), std::to_string(c.progress) + "/100");
    }
}

// A reached task pays its reward once, through the gold notification, and then shows
// the claimed picture. The claim is not saved.
// A claim sounds like gold and is saved at once, so the gold survives a closed window.
TEST_F(TaskLayerTest, reachedTaskPaysOnceSavesAndShowsClaimed)
{
    // The flag is set before the popup opens, so the row is built with its obtain button already
    // showing.
    Global::data.tasks[2].reached = 1;
    Global::data.tasks[2].progress = 10;
    TaskLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    TaskCell* cell = popup->getCell(2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(shown(*cell), (Shown{false, true, false}));
    // The place is remembered now because the button is hidden after the claim, and the second tap
    // has to land on the same spot.
    const eng::Vec2 at = InputDriver::centreOf(*cell->getObtainButton());

    input.touchBegan(at);
    // A press alone pays nothing; the reward comes when the touch ends inside the button.
    EXPECT_EQ(Global::data.gold, 500);
    input.touchEnded(at);
    // The reward of this task is 200, so 500 becomes 700.
    EXPECT_EQ(Global::data.gold, 700);
    EXPECT_EQ(Global::data.tasks[2].claimed, 1);
    EXPECT_EQ(moneyPosts, 1);
    EXPECT_EQ(shown(*cell), (Shown{false, false, true}));
    // A successful claim plays the gold sound in place of the usual click, so the list of effects
    // holds that one entry.
    EXPECT_EQ(buttonSounds(), 0);
    EXPECT_EQ(audio.effectsPlayed(), std::vector<std::string>{"sounds/gold.mp3"});
    EXPECT_EQ(savedRecord().gold, 700);
    EXPECT_EQ(savedRecord().tasks[2].claimed, 1);

    // Again, by touch (the button is gone) and by the handler itself.
    input.tap(at);
    // Calling the handler directly bypasses the button's visibility, so it is the claimed flag,
    // not just the hidden button, that has to stop a second payment.
    cell->onTaskCallBack(cell->getObtainButton(), eng::ui::TouchEventType::Ended);
    EXPECT_EQ(Global::data.gold, 700);
    EXPECT_EQ(moneyPosts, 1);
    EXPECT_EQ(shown(*cell), (Shown{false, false, true}));
    // The two repeats together add one ordinary click, and neither gold nor another notification.
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(savedRecord().gold, 700);
}

// A row further down is claimed once the list is scrolled to it.
TEST_F(TaskLayerTest, lastRowIsClaimedAfterScrolling)
{
    Global::data.tasks[19].reached = 1;
    TaskLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // The last row has to be scrolled into the visible part of the list before its button can be
    // touched; tap works out the centre afterwards, from the new position.
    popup->getTaskList()->jumpToBottom();
    tap(*popup->getCell(19)->getObtainButton());
    EXPECT_EQ(Global::data.gold, 500 + 8000);
    EXPECT_EQ(shown(*popup->getCell(19)), (Shown{false, false, true}));
}

TEST_F(TaskLayerTest, unreachedTaskCannotBeClaimed)
{
    Global::data.tasks[1].progress = 50; // at its target, but the flag is clear
    TaskLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    TaskCell* cell = popup->getCell(1);
    tap(*cell->getObtainButton());
    // The tap finds no visible button, so this direct call is what shows that the handler itself
    // checks the reached flag.
    cell->onTaskCallBack(cell->getObtainButton(), eng::ui::TouchEventType::Ended);
    EXPECT_EQ(Global::data.gold, 500);
    EXPECT_EQ(Global::data.tasks[1].claimed, 0);
    EXPECT_EQ(moneyPosts, 0);
    EXPECT_EQ(shown(*cell), (Shown{true, false, false}));
}

// Indexes outside the record give a blank row that pays nothing; a damaged, negative
// reward pays nothing either.
TEST_F(TaskLayerTest, damagedIndexesAndRewardsAreSafe)
{
    eng::Ptr<TaskCell> cell = TaskCell::create();
    ASSERT_TRUE(cell);
    // -1 and 20 lie just outside the valid range, and the two extremes would expose arithmetic
    // done on the index before it is checked.
    for (const int index : {-1, 20, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        cell->setupTaskCell(index);
        // The cell keeps the index it was given, without clamping it, so the handler called below
        // meets the bad value as well.
        EXPECT_EQ(cell->getIndex(), index);
        EXPECT_EQ(cell->getNameLabel()->getString(), "");
        EXPECT_EQ(shown(*cell), (Shown{false, false, false}));
        cell->onTaskCallBack(cell->getObtainButton(), eng::ui::TouchEventType::Ended);
        EXPECT_EQ(Global::data.gold, 500);
    }

    TaskRecord& task = Global::data.tasks[0];
    task.reached = 1;
    // The label shows the damaged value as it stands, but the claim must not subtract it: gold
    // stays at 500 instead of falling to 200. The task is still marked as claimed.
    task.reward = -300;
    cell->setupTaskCell(0);
    EXPECT_EQ(cell->getGoldLabel()->getString(), "-300");
    cell->onTaskCallBack(cell->getObtainButton(), eng::ui::TouchEventType::Ended);
    EXPECT_EQ(Global::data.gold, 500);
    EXPECT_EQ(task.claimed, 1);
}

// The pause dialog's way: pushed on the overlay, popped by the callback on "closeBtn",
// which frees the popup during its own handler. Touches on the list do nothing.
TEST_F(TaskLayerTest, closeCallsTheOpenerWhoPopsThePopup)
{
    eng::Ptr<MaskLayer> mask = MaskLayer::create();
    ASSERT_TRUE(mask);
    scene().addChild(mask, 100);
    std::vector<std::string> names;
    eng::Ptr<TaskLayer> made = TaskLayer::create();
    ASSERT_TRUE(made);
    TaskLayer* popup = made.get();
    MaskLayer* overlay = mask.get();
    // The callback holds plain pointers. An owning Ptr to the popup, kept inside the popup's own
    // callback, would keep the popup alive after it is popped.
    popup->setCallback([&names, overlay, popup](const std::string& name) {
        names.push_back(name);
        if (name == "closeBtn") {
            overlay->popView(popup);
        }
    });
    scene().addChild(popup, 101);
    mask->pushView(popup);
    // Gives up the test's own reference, so that popping really frees the popup while its close
    // handler is still running.
    made = nullptr;
    advance(TaskLayer::kGrowDuration + 0.1f);

    // Row 0 is not reached, so touching it neither calls the opener nor makes a click.
    tap(*popup->getCell(0));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(buttonSounds(), 0);
    tap(*popup->getCloseButton());
    // From here on popup may dangle, so the checks use just the names, the overlay and the scene,
    // where the overlay is the one child left.
    EXPECT_EQ(names, std::vector<std::string>{"closeBtn"});
    EXPECT_TRUE(mask->getViews().empty());
    EXPECT_EQ(scene().getChildrenCount(), 1u);
    EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(TaskLayerTest, closeWithoutCallbackRemovesThePopup)
{
    TaskLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getTaskBg()->getScale(), 1.0f);
    tap(*popup->getCloseButton());
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(TaskLayerTest, missingLayoutGivesNoPopup)
{
    // No layout exists under this path, so create gives null instead of a half-built popup, and
    // the failed lookup is recorded by name.
    languagePath = "xx/";
    EXPECT_FALSE(TaskLayer::create());
    EXPECT_FALSE(eng::MissingResources::names().empty());
}

} // namespace
