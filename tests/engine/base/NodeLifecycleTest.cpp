/*
 * Follows nodes as they enter a running scene, leave it and are cleaned up, through test nodes
 * that write each callback into a shared log. The scene is already running when a test begins, so
 * adding a node to it starts that node and its children at once. Taking a node out stops it, and
 * cleanup is a separate step that the caller can leave out. The tests compare the order of the log
 * entries and also change the tree from inside the callbacks.
 */
#include "engine/scene/Scene.h"
#include "tests/engine/base/TestNodes.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>

namespace {

using eng::Node;
using eng::Ptr;
using test_nodes::CountingAction;
using test_nodes::Log;
using test_nodes::LogNode;

class NodeLifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }
    Ptr<eng::Scene> scene;
    Log log;
};

TEST_F(NodeLifecycleTest, enterAndExitReachTheSubtreeInOrder)
{
    // The pair is joined before it reaches the scene, and nothing runs yet, because a parent that
    // is not running does not start its children.
    auto parent = LogNode::make("p", &log);
    auto child = LogNode::make("c", &log);
    parent->addChild(child);
    EXPECT_FALSE(parent->isRunning());

    scene->addChild(parent);
    // The walk goes over the subtree twice: every node has entered before the first one hears that
    // entering is done. Leaving has the same two passes, and passing false leaves the cleanup
    // entry out.
    EXPECT_EQ(log, (Log{"p:enter", "c:enter", "p:enterDone", "c:enterDone"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());

    log.clear();
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (Log{"p:exitStart", "c:exitStart", "p:exit", "c:exit"}));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());

    log.clear();
    scene->addChild(parent);
    parent->removeFromParent();
    // Of the entries for p only cleanup begins with a c after the colon, so this prefix picks it
    // out from the enter and exit entries.
    EXPECT_EQ(test_nodes::only(log, "p:c"), (Log{"p:cleanup"}));
    EXPECT_EQ(test_nodes::only(log, "c:c"), (Log{"c:cleanup"}));
}

TEST_F(NodeLifecycleTest, cleanupStopsTimersAndActionsKeepingThemOtherwise)
{
    // With cleanup the timer and the action are gone for good, so nothing more fires after the
    // return. Without it they are kept, and three more frames bring both counts from 2 to 5.
    struct Case {
        bool cleanup;
        int firesAfterReturn;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 3}}) {
        SCOPED_TRACE(c.cleanup);
        Ptr<Node> n = Node::create();
        scene->addChild(n);
        int fires = 0;
        int steps = 0;
        n->schedule([&](float) { ++fires; }, "tick");
        n->runAction(CountingAction::create(10.0f, &steps));
        step(2);
        EXPECT_EQ(fires, 2);
        EXPECT_EQ(steps, 2);

        n->removeFromParentAndCleanup(c.cleanup);
        EXPECT_EQ(n->isScheduled("tick"), !c.cleanup);
        EXPECT_EQ(n->getNumberOfRunningActions(), c.cleanup ? 0u : 1u);
        // Kept is not the same as running: off the stage the counts stand still in both cases.
        step(3);
        EXPECT_EQ(fires, 2) << "nothing runs off the stage";
        EXPECT_EQ(steps, 2);

        scene->addChild(n);
        step(3);
        EXPECT_EQ(fires, 2 + c.firesAfterReturn);
        EXPECT_EQ(steps, 2 + c.firesAfterReturn);
        n->removeFromParent();
    }
}

TEST_F(NodeLifecycleTest, callbacksMayChangeTheTreeDuringTheWalk)
{
    auto parent = LogNode::make("p", &log);
    auto first = LogNode::make("a", &log);
    auto doomed = LogNode::make("b", &log);
    auto last = LogNode::make("c", &log);
    // The local pointers keep these nodes alive after a callback has removed them from the parent.
    for (const auto& n : {first, doomed, last}) {
        parent->addChild(n);
    }
    // On entering, "a" removes its sibling "b" (not yet entered) and adds "d".
    first->enterHook = [&](LogNode& self) {
        // Changes the child list while the parent is walking over it. The removed sibling must be
        // passed over, and the new one must enter once, not a second time if the walk also comes
        // to it.
        self.getParent()->removeChild(doomed);
        self.getParent()->addChild(LogNode::make("d", &log));
    };
    scene->addChild(parent);
    EXPECT_EQ(test_nodes::only(log, "b:"), (Log{"b:cleanup"})) << "never entered, so never exited";
    EXPECT_EQ(test_nodes::only(log, "d:"), (Log{"d:enter", "d:enterDone"})) << "entered once";
    EXPECT_EQ(test_nodes::only(log, "c:"), (Log{"c:enter", "c:enterDone"}));
    EXPECT_TRUE(last->isRunning());
    // The nodes a, c and d are left.
    EXPECT_EQ(parent->getChildrenCount(), 3u);

    // On exiting, "a" removes "c" (still running) and adds "e".
    log.clear();
    first->enterHook = nullptr;
    first->exitHook = [&](LogNode& self) {
        // The node c has not had its turn to exit yet. Its removal here makes it exit, and the
        // parent's walk must not do so again.
        self.getParent()->removeChild(last);
        self.getParent()->addChild(LogNode::make("e", &log));
    };
    parent->removeFromParent();
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:exit"), 1) << "exited once";
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:cleanup"), 1);
    EXPECT_FALSE(last->isRunning());
    EXPECT_TRUE(test_nodes::only(log, "e:enter").empty()) << "an exiting parent does not start children";
    // Covers e as well, which was added while the parent was on its way out.
    for (const Ptr<Node>& n : parent->getChildren()) {
        EXPECT_FALSE(n->isRunning()) << n->getName();
    }
}

TEST_F(NodeLifecycleTest, removeAllChildrenExitsAndCleansEach)
{
    for (const char* name : {"a", "b", "c"}) {
        scene->addChild(LogNode::make(name, &log));
    }
    log.clear();
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(test_nodes::only(log, "a:"), (Log{"a:exitStart", "a:exit", "a:cleanup"}));
    EXPECT_EQ(test_nodes::only(log, "b:").size(), 3u);
    EXPECT_EQ(test_nodes::only(log, "c:").size(), 3u);
}

} // namespace
