/*
 * Drives the scheduler through a running scene by stepping frames and checking which callbacks
 * ran, how often and in what order. Nodes register keyed timers or prioritised updates, step()
 * advances time, and the callbacks count or append to a log that is compared whole. Frame counts
 * stay clear of the moments when a timer is due, so rounding does not decide a result. Several
 * tests change the schedule from inside a callback, where the order of the log shows when the
 * change takes effect.
 */
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"
#include "tests/engine/base/TestNodes.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>

namespace {

using eng::Node;
using eng::Ptr;
using eng::Scheduler;
using test_nodes::Log;

class SchedulerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines after it already use the director.
        EngineFixture::SetUp();
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }
    // The node joins the running scene, and the returned Ptr keeps it alive for the test even
    // after it is removed from its parent.
    Ptr<Node> addNode(const std::string& name = "")
    {
        Ptr<Node> n = Node::create();
        n->setName(name);
        scene->addChild(n);
        return n;
    }
    Scheduler& scheduler() { return *director().getScheduler(); }

    Ptr<eng::Scene> scene;
    // Outlives the scene's teardown, which still logs exits.
    Log lifeLog;
};

TEST_F(SchedulerTest, timersFireByIntervalRepeatAndDelay)
{
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int fires;
    };
    constexpr unsigned forever = Scheduler::kRepeatForever;
    // Worked with steps of 1/60 s: 60 frames make 1 s, which holds 8 intervals of 0.12 s, whereas
    // dropping the leftover would fire every 8th frame and give 7. With a delay of 0.5 s and an
    // interval of 0.1 s, the first call comes as the delay ends, so 57 frames (0.95 s) see calls
    // at 0.5, 0.6, 0.7, 0.8 and 0.9.
    const Case table[] = {
        {"leftover time carries over", 0.12f, forever, 0, 60, 8},
        {"zero interval is every step", 0, forever, 0, 10, 10},
        {"at most once per step", 0.001f, forever, 0, 10, 10},
        {"repeat counts calls after the first", 0.5f, 2, 0, 240, 3},
        {"once, before its delay", 0, 0, 1.0f, 58, 0},
        {"once, after its delay", 0, 0, 1.0f, 62, 1},
        {"delay then interval", 0.1f, forever, 0.5f, 57, 5},
        {"first call after the interval", 1.0f, forever, 0, 58, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        Ptr<Node> n = addNode();
        int fires = 0;
        n->schedule([&](float) { ++fires; }, c.interval, c.repeat, c.delay, "t");
        step(c.frames);
        EXPECT_EQ(fires, c.fires);
        // Removal cancels the timer. Its callback refers to this iteration's fires, so it must not
        // run once the iteration is over.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, callbacksGetTheTimeSinceTheirLastCall)
{
    Ptr<Node> n = addNode();
    std::vector<float> got;
    n->schedule([&](float dt) { got.push_back(dt); }, 0.12f, "t");
    step(15);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], 8 * kStep, 1e-4f);
    // The first call comes on step 8, the first to pass 0.12 s. What was left over, about 0.0133
    // s, counts towards the next call, which therefore needs 7 more steps and is told about 0.13
    // s.
    EXPECT_NEAR(got[1], 7 * kStep + (8 * kStep - 0.12f), 1e-4f);
}

TEST_F(SchedulerTest, keysReplaceCancelAndStayPerTarget)
{
    Ptr<Node> a = addNode();
    Ptr<Node> b = addNode();
    Log log;
    a->schedule([&](float) { log.push_back("a-old"); }, "fire");
    a->schedule([&](float) { log.push_back("a-new"); }, "fire");
    b->schedule([&](float) { log.push_back("b"); }, "fire");
    a->schedule([&](float) { log.push_back("a-other"); }, "other");
    step();
    // Replacing a key drops the old callback without moving the target. Timers run grouped by
    // target, so "a-other" precedes "b" although it was scheduled later.
    EXPECT_EQ(log, (Log{"a-new", "a-other", "b"}));

    a->unschedule("fire");
    EXPECT_FALSE(a->isScheduled("fire"));
    EXPECT_TRUE(a->isScheduled("other"));
    EXPECT_TRUE(b->isScheduled("fire"));
    // Cancelling a key that was never scheduled must leave the other timers alone.
    a->unschedule("never-there");
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"a-other", "b"}));
}

TEST_F(SchedulerTest, aTargetThatLostItsTimersComesBackLastAndIsLetGoAtOnce)
{
    Ptr<Node> a = addNode();
    Ptr<Node> b = addNode();
    Ptr<Node> c = addNode();
    Log log;
    for (const auto& [node, name] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}}) {
        node->schedule([&log, name = std::string(name)](float) { log.push_back(name); }, "fire");
    }
    step();
    EXPECT_EQ(log, (Log{"a", "b", "c"}));

    // Taken while the timer exists, so the count includes the scheduler's own reference. That
    // reference must go during unschedule, not on a later step.
    const std::size_t held = a->getReferenceCount();
    a->unschedule("fire");
    EXPECT_EQ(a->getReferenceCount(), held - 1) << "the timer's hold on its target ends with it";
    // "fire" was a's only timer, so cancelling it gave up a's place in the order. Scheduling again
    // puts a behind b and c, unlike replacing a key that is still live.
    a->schedule([&](float) { log.push_back("a"); }, "fire");
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"b", "c", "a"}));
    // Twice in a row, between steps: still one place, still last.
    b->unschedule("fire");
    b->schedule([&](float) { log.push_back("b"); }, "fire");
    b->unschedule("fire");
    b->schedule([&](float) { log.push_back("b"); }, "fire");
    log.clear();
    step();
    EXPECT_EQ(log, (Log{"c", "a", "b"}));
}

TEST_F(SchedulerTest, updatesRunByPriorityThenOrderBeforeTimers)
{
    Log log;
    struct Entry {
        const char* name;
        int priority;
    };
    std::vector<Ptr<Node>> keep;
    for (const Entry& e : {Entry{"p5", 5}, Entry{"m3", -3}, Entry{"zeroA", 0}, Entry{"sys", Scheduler::kPrioritySystem},
                           Entry{"zeroB", 0}}) {
        Ptr<Node> n = addNode(e.name);
        scheduler().scheduleUpdate(
            n.get(), [&log, name = std::string(e.name)](float) { log.push_back(name); },
            e.priority, false);
        keep.push_back(n);
    }
    keep[0]->schedule([&](float) { log.push_back("timer"); }, "t");
    step();
    EXPECT_EQ(log, (Log{"sys", "m3", "zeroA", "zeroB", "p5", "timer"}));

    // Re-scheduling an update replaces it.
    log.clear();
    // keep[0] is the node named "p5". Its new priority of -10 places it between the system update
    // and -3, and its separate timer goes on running.
    scheduler().scheduleUpdate(
        keep[0].get(), [&](float) { log.push_back("p5-again"); }, -10, false);
    keep[2]->unscheduleUpdate();
    step();
    EXPECT_EQ(log, (Log{"sys", "p5-again", "m3", "zeroB", "timer"}));
}

TEST_F(SchedulerTest, pausedTargetsNeitherRunNorGainTime)
{
    Ptr<Node> n = addNode();
    int fires = 0;
    int updates = 0;
    n->schedule([&](float) { ++fires; }, 0.5f, "t");
    scheduler().scheduleUpdate(
        n.get(), [&](float) { ++updates; }, 0, false);
    step(20);
    n->pause();
    EXPECT_TRUE(scheduler().isTargetPaused(n.get()));
    // The 100 paused steps must add nothing. The timer has 20 steps before the pause and 9 after
    // it, about 0.483 s, and fires only with the last two, at about 0.517 s.
    step(100);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(updates, 20);
    n->resume();
    step(9);
    EXPECT_EQ(fires, 0) << "20 + 9 frames is short of 0.5 s";
    step(2);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(updates, 31);
}

TEST_F(SchedulerTest, pauseAllWithMinPriorityPausesExactlyWhatItReturns)
{
    Log log;
    auto logger = [&log](const char* name) { return [&log, name](float) { log.push_back(name); }; };
    Ptr<Node> timed = addNode();
    Ptr<Node> updated = addNode();
    Ptr<Node> system = addNode();
    Ptr<Node> alreadyPaused = addNode();
    timed->schedule(logger("timed"), "t");
    scheduler().scheduleUpdate(updated.get(), logger("updated"), 0, false);
    scheduler().scheduleUpdate(system.get(), logger("system"), Scheduler::kPrioritySystem, false);
    alreadyPaused->schedule(logger("alreadyPaused"), "t");
    alreadyPaused->pause();

    // The returned list is what resumeTargets needs later. It leaves out the target that was
    // already paused, so resuming does not wake something that was paused for another reason.
    const std::vector<Ptr<eng::Ref>> paused = scheduler().pauseAllTargetsWithMinPriority(Scheduler::kPriorityNonSystemMin);
    std::vector<eng::Ref*> got;
    for (const auto& p : paused) {
        got.push_back(p.get());
    }
    // Both lists are sorted by address, so the comparison checks which targets were returned and
    // not their order.
    std::sort(got.begin(), got.end());
    std::vector<eng::Ref*> want{timed.get(), updated.get()};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);

    // Work made after the pause runs normally; system updates keep running.
    Ptr<Node> dialog = addNode();
    dialog->schedule(logger("dialog"), "t");
    step();
    EXPECT_EQ(log, (Log{"system", "dialog"}));

    log.clear();
    scheduler().resumeTargets(paused);
    step();
    // Updates run before timers, and "timed" keeps its place ahead of "dialog" because its target
    // was registered first.
    EXPECT_EQ(log, (Log{"system", "updated", "timed", "dialog"}));
    EXPECT_TRUE(scheduler().isTargetPaused(alreadyPaused.get()));
}

TEST_F(SchedulerTest, callbacksMayCancelThemselvesScheduleMoreOrRemoveTheirNode)
{
    Ptr<Node> n = addNode();
    int selfCancelling = 0;
    n->schedule(
        [&](float) {
            ++selfCancelling;
            n->unschedule("self");
        },
        "self");

    Log log;
    n->scheduleOnce(
        [&](float) {
            log.push_back("spawner");
            n->schedule([&](float) { log.push_back("spawned"); }, "spawned");
            n->schedule([&](float) { log.push_back("replacement"); }, "spawner");
        },
        0.01f, "spawner");

    // On step 1 the spawner runs and replaces its own key. Steps 2 to 4 each run "spawned" and
    // "replacement", which makes seven entries in all.
    step(4);
    EXPECT_EQ(selfCancelling, 1);
    EXPECT_EQ(log, (Log{"spawner", "spawned", "replacement", "spawned", "replacement", "spawned", "replacement"}))
        << "new timers start on the next step, and a callback may replace its own key";

    // A timer whose callback removes its node, and an update that does the same.
    int doomedFires = 0;
    Node* raw = nullptr;
    {
        Ptr<Node> doomed = addNode();
        // The callbacks run after this block has ended, when the local Ptr is gone, so they
        // capture the raw pointer by value instead of a reference to the Ptr.
        raw = doomed.get();
        doomed->schedule(
            [&doomedFires, raw](float) {
                ++doomedFires;
                raw->removeFromParent();
            },
            "bye");
        // Adding 100 makes a stray call from this timer distinguishable from a second call of
        // "bye".
        doomed->schedule([&doomedFires](float) { doomedFires += 100; }, "after");
        Ptr<Node> updater = addNode();
        Node* u = updater.get();
        scheduler().scheduleUpdate(
            u, [u](float) { u->removeFromParent(); }, 0, false);
    }
    step(3);
    EXPECT_EQ(doomedFires, 1) << "removed with clean-up: its other timer is cancelled in the same step";
    // Only n is left: both the timer and the update managed to remove their own nodes.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(SchedulerTest, timerCallbacksMayAddAndRemoveChildren)
{
    Ptr<Node> holder = addNode();
    auto victim = test_nodes::LogNode::make("victim", &lifeLog);
    holder->addChild(victim);
    // Drops the entries from adding the victim, so the log starts with the swap.
    lifeLog.clear();
    holder->scheduleOnce(
        [&](float) {
            holder->removeChild(victim);
            holder->addChild(test_nodes::LogNode::make("newcomer", &lifeLog));
        },
        0.05f, "swap");
    step(5);
    // The victim's whole exit and clean-up come before the newcomer enters, since the removal
    // finishes before the callback adds the new child.
    EXPECT_EQ(test_nodes::lifeOnly(lifeLog), (Log{"victim:exitStart", "victim:exit", "victim:cleanup", "newcomer:enter",
                                                  "newcomer:enterDone"}));
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_TRUE(holder->getChildren()[0]->isRunning());
}

TEST_F(SchedulerTest, timeScaleStretchesSteps)
{
    Ptr<Node> n = addNode();
    int fires = 0;
    n->schedule([&](float) { ++fires; }, 0.5f, "t");
    scheduler().setTimeScale(2.0f);
    // 31 steps at double speed count as about 1.03 s, enough for two calls at 0.5 s; unscaled they
    // would give one.
    step(31);
    EXPECT_EQ(fires, 2);
    scheduler().setTimeScale(1.0f);
}

} // namespace
