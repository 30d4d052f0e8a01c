/*
 * Checks how the Director starts, replaces, stacks and fades between scenes, and what it does when
 * stopped or given null. The scenes are LogScene objects that write their life events and draws
 * into one log, so the tests can compare the order of events across scenes. Apart from the first
 * scene, which enters at once, a change is requested first and carried out by the next step.
 * Counters in scheduled callbacks and actions show whether a scene's own work runs meanwhile.
 */
#include "engine/actions/ActionManager.h"
#include "engine/scene/TransitionFade.h"
#include "tests/engine/base/TestNodes.h"
#include "tests/support/EngineFixture.h"

namespace {

using eng::Ptr;
using eng::Scene;
using test_nodes::Log;
using test_nodes::LogScene;

class DirectorTest : public testing_support::EngineFixture {
protected:
    Ptr<LogScene> makeScene(const std::string& name) { return LogScene::make(name, &log); }
    // Leaves the draw entries out, so that the expected lists do not depend on how many frames
    // were stepped.
    Log lifeLog() const { return test_nodes::lifeOnly(log); }
    // Outlives the director's teardown, which still logs exits.
    Log log;
};

TEST_F(DirectorTest, fixedSizesAndInterval)
{
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director().getVisibleSize(), eng::Size(800, 480));
    EXPECT_EQ(director().getWinSize(), eng::Size(800, 480));
    EXPECT_EQ(director().getVisibleOrigin(), eng::Vec2());
    EXPECT_EQ(Scene::create()->getContentSize(), eng::Size(800, 480));
}

TEST_F(DirectorTest, runWithSceneEntersAtOnceAndOnlyOnce)
{
    auto a = makeScene("a");
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(lifeLog(), (Log{"a:enter", "a:enterDone"}));
    // A second call while a scene runs is ignored, so b neither enters nor replaces a.
    director().runWithScene(makeScene("b"));
    EXPECT_EQ(director().getRunningScene(), a.get());
    step();
    EXPECT_EQ(renderer().frames(), 1u);
    EXPECT_EQ(test_nodes::only(log, "a:draw"), (Log{"a:draw"}));
}

TEST_F(DirectorTest, replaceSceneSwapsOnTheNextFrameAndCleansTheOldOne)
{
    auto a = makeScene("a");
    director().runWithScene(a);
    int fires = 0;
    // The timer would fire in the coming frame if a were still running then. That it stays at 0
    // shows that the swap comes before the timers within a frame.
    a->schedule([&](float) { ++fires; }, "tick");
    log.clear();

    auto b = makeScene("b");
    director().replaceScene(b);
    EXPECT_EQ(director().getRunningScene(), a.get()) << "not before the next frame";
    step();
    EXPECT_EQ(director().getRunningScene(), b.get());
    // The old scene is completely finished, clean-up included, before the new one enters.
    EXPECT_EQ(lifeLog(), (Log{"a:exitStart", "a:exit", "a:cleanup", "b:enter", "b:enterDone"}));
    EXPECT_FALSE(a->isScheduled("tick"));
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, pushedOverScenesKeepTheirStateAndReenterOnPop)
{
    auto battle = makeScene("battle");
    director().runWithScene(battle);
    int fires = 0;
    battle->schedule([&](float) { ++fires; }, "tick");
    log.clear();

    auto garage = makeScene("garage");
    director().pushScene(garage);
    step(3);
    EXPECT_EQ(director().getRunningScene(), garage.get());
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    EXPECT_EQ(lifeLog(), (Log{"battle:exitStart", "battle:exit", "garage:enter", "garage:enterDone"}));
    EXPECT_TRUE(battle->isScheduled("tick")) << "no clean-up under a pushed scene";
    EXPECT_EQ(fires, 0) << "but nothing of it runs";

    log.clear();
    director().popScene();
    // Two frames give two ticks: the pop takes effect at the start of the first one, before the
    // timers run, and the old schedule resumes without being set up again.
    step(2);
    EXPECT_EQ(director().getRunningScene(), battle.get());
    EXPECT_EQ(lifeLog(), (Log{"garage:exitStart", "garage:exit", "garage:cleanup", "battle:enter", "battle:enterDone"}));
    EXPECT_EQ(fires, 2);

    // One scene is left on the stack, and here the effect is visible without a step.
    director().popScene();
    EXPECT_TRUE(director().isEnding()) << "popping the last scene ends the run";
}

TEST_F(DirectorTest, fadeTransitionHandsOverAfterItsDuration)
{
    auto a = makeScene("a");
    director().runWithScene(a);
    log.clear();
    auto b = makeScene("b");
    // One second is 60 frames. The steps below add up to 1 + 30 + 28 = 59, with the fade still
    // running, and one more completes it.
    Ptr<eng::TransitionFade> fade = eng::TransitionFade::create(1.0f, b);
    ASSERT_TRUE(fade);
    director().replaceScene(fade);

    step();
    // During the fade both scenes are held halfway: a has begun to leave but has not exited, and b
    // has entered but is not yet told that its entry is done.
    EXPECT_EQ(lifeLog(), (Log{"a:exitStart", "b:enter"})) << "the new scene enters at the start";
    EXPECT_TRUE(b->isRunning());

    // A paused game does not freeze the change of scene.
    const auto paused = director().getScheduler()->pauseAllTargetsWithMinPriority(eng::Scheduler::kPriorityNonSystemMin);
    // All targets from the lowest non-system priority upwards are paused at this point, so the
    // fade has to be driven by something that this pause does not reach.
    advance(0.5f);
    EXPECT_EQ(director().getRunningScene(), fade.get());
    EXPECT_TRUE(test_nodes::only(log, "b:enterDone").empty());
    EXPECT_TRUE(test_nodes::only(log, "a:draw").size() > 0) << "the old scene shows during the first half";

    step(28); // 59 frames in all
    EXPECT_EQ(director().getRunningScene(), fade.get());
    step();
    EXPECT_EQ(director().getRunningScene(), b.get()) << "after exactly the duration";
    EXPECT_EQ(lifeLog(), (Log{"a:exitStart", "b:enter", "a:exit", "a:cleanup", "b:enterDone"}));
    // The pause returned the targets it stopped, and the same set is handed back so that just
    // those resume.
    director().getScheduler()->resumeTargets(paused);

    log.clear();
    step();
    // Only b is drawn now, so neither the fade nor the old scene is left in the picture.
    EXPECT_EQ(log, (Log{"b:draw"}));
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, childrenAddedDuringTheFadeFinishWithTheirScene)
{
    auto a = makeScene("a");
    director().runWithScene(a);
    auto b = makeScene("b");
    // The hook adds the child while b is entering, that is, at the start of the fade. The child
    // must then get enterDone once, together with its scene at the end, and not straight away.
    b->enterHook = [this](LogScene& self) { self.addChild(test_nodes::LogNode::make("hud", &log)); };
    director().replaceScene(eng::TransitionFade::create(0.5f, b));
    advance(0.5f);
    EXPECT_EQ(test_nodes::lifeOnly(test_nodes::only(log, "hud:")), (Log{"hud:enter", "hud:enterDone"}));
    EXPECT_EQ(director().getRunningScene(), b.get());
}

TEST_F(DirectorTest, stoppedAnimationRunsNothing)
{
    auto a = makeScene("a");
    director().runWithScene(a);
    int fires = 0;
    int steps = 0;
    a->schedule([&](float) { ++fires; }, "tick");
    // Ten seconds is far longer than the test runs, so the action cannot finish and stop counting
    // by itself.
    a->runAction(test_nodes::CountingAction::create(10.0f, &steps));
    step(2);

    director().stopAnimation();
    EXPECT_FALSE(director().isAnimating());
    const auto frames = director().getTotalFrames();
    // Steps taken while stopped must not reach the timers, the actions or the frame counter.
    step(30);
    EXPECT_EQ(fires, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(director().getTotalFrames(), frames);

    director().startAnimation();
    step();
    // The count goes from 2 to 3 and not to 33: the 30 stopped steps are not made up for.
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(steps, 3);
}

TEST_F(DirectorTest, badArgumentsAreIgnored)
{
    director().runWithScene(nullptr);
    director().replaceScene(nullptr);
    director().pushScene(nullptr);
    // The stack is empty here, so there is nothing to pop.
    director().popScene();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(eng::TransitionFade::create(1.0f, nullptr));
    // Frames without a running scene must pass without trouble.
    step(2);

    // replaceScene with nothing running starts the scene.
    auto a = makeScene("a");
    director().replaceScene(a);
    EXPECT_EQ(director().getRunningScene(), a.get());
}

} // namespace
