/*
 * Changes listeners, callbacks and nodes while a touch is being dispatched, and checks what the
 * rest of that touch still reaches. The fixture's listen() gives a box callbacks that write to a
 * shared log, and a test then replaces one of them with a lambda that removes, adds or replaces
 * something. Later tests cover repeated registration, clones, and what is let go when a node is
 * cleaned up or the director ends. Tests that look at a listener after its removal hold a Ptr to
 * it.
 */
#include "tests/engine/events/EventTestScene.h"

using testing::ElementsAre;
using testing_support::EventTestScene;
using testing_support::ProbeNode;

namespace {

using ListenerLifetimeTest = EventTestScene;

TEST_F(ListenerLifetimeTest, AListenerRemovedDuringDispatchHearsNothingMore)
{
    eng::Node* back = addBox(scene(), "back", 0, 0, 800, 480);
    eng::Node* front = addBox(scene(), "front", 0, 0, 800, 480, 1);
    const eng::Ptr<eng::EventListener> backListener(listen(back));
    // The front box does not swallow, so the back one would hear this touch if its listener were
    // still registered.
    eng::EventListenerTouchOneByOne* frontListener = listen(front, false);
    // Only the began callback is replaced; the ended entry still comes from the one set by
    // listen().
    frontListener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        log.push_back("front:began");
        dispatcher().removeEventListener(backListener);
        return true;
    };
    input.tap({10, 10});
    EXPECT_THAT(takeLog(), ElementsAre("front:began", "front:ended"));
    EXPECT_FALSE(backListener->isRegistered());
}

TEST_F(ListenerLifetimeTest, AClaimerThatRemovesItselfGetsNoEnd)
{
    eng::Node* box = addBox(scene(), "box", 0, 0, 800, 480);
    eng::EventListenerTouchOneByOne* l = listen(box);
    l->onTouchMoved = [&](eng::Touch*, eng::Event*) {
        log.push_back("box:moved");
        dispatcher().removeEventListener(l);
    };
    // The first of the two moves removes the listener, so neither the second move nor the end is
    // logged.
    input.drag({10, 10}, {20, 20}, 2);
    EXPECT_THAT(takeLog(), ElementsAre("box:began", "box:moved"));
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

// The node is held only by its parent; the callback takes it off the stage and still
// uses it afterwards. It must live until the dispatch is over, and not a moment longer.
TEST_F(ListenerLifetimeTest, ACallbackMayRemoveItsOwnNode)
{
    bool destroyed = false;
    auto* probe = new ProbeNode(destroyed);
    probe->setContentSize({800, 480});
    scene().addChild(probe, 0, "probe");
    auto l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](eng::Touch*, eng::Event* event) {
        probe->removeFromParent();
        // Reads the target and the probe after the removal. If the dispatch did not keep the node
        // alive, both would be uses of a destroyed object.
        log.push_back(event->getCurrentTarget()->getName() + (probe->isRunning() ? " running" : " gone"));
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, probe);
    // Gives up the test's reference, so that the registration alone keeps the listener.
    l = nullptr;

    input.tap({10, 10});
    EXPECT_THAT(takeLog(), ElementsAre("probe gone"));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(ListenerLifetimeTest, ListenersAddedDuringDispatchWaitForTheNextTouch)
{
    eng::Node* back = addBox(scene(), "back", 0, 0, 800, 480);
    eng::Node* front = addBox(scene(), "front", 0, 0, 800, 480, 1);
    eng::EventListenerTouchOneByOne* frontListener = listen(front, false);
    frontListener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        log.push_back("front:began");
        // True only during the first touch; by the second one the count is 2, so back is added
        // just once.
        if (dispatcher().getListenerCount() == 1) {
            listen(back);
        }
        return false;
    };
    input.tap({10, 10});
    // The back box covers the point and the front one did not claim, yet the new listener is not
    // asked during this dispatch.
    EXPECT_THAT(takeLog(), ElementsAre("front:began"));
    input.tap({10, 10});
    EXPECT_THAT(takeLog(), ElementsAre("front:began", "back:began", "back:ended"));
}

TEST_F(ListenerLifetimeTest, RemovingEverythingMidTouchIsSafe)
{
    eng::Node* back = addBox(scene(), "back", 0, 0, 800, 480);
    eng::Node* front = addBox(scene(), "front", 0, 0, 800, 480, 1);
    listen(back, false);
    eng::EventListenerTouchOneByOne* frontListener = listen(front, false);
    // Both boxes have claimed the touch by now. Clearing the scene on the front box's turn takes
    // the back listener away before it hears this same move, and the end of the drag must still
    // clear the active touch.
    frontListener->onTouchMoved = [&](eng::Touch*, eng::Event*) {
        log.push_back("front:moved");
        scene().removeAllChildren();
    };
    input.drag({10, 10}, {20, 20}, 2);
    EXPECT_THAT(takeLog(), ElementsAre("front:began", "back:began", "front:moved"));
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

TEST_F(ListenerLifetimeTest, ACallbackMayReplaceItself)
{
    eng::Node* box = addBox(scene(), "box", 0, 0, 800, 480);
    eng::EventListenerTouchOneByOne* l = listen(box);
    // The text is stored in the closure itself, so reading it after the assignment below shows
    // that the closure outlives its own replacement.
    l->onTouchBegan = [this, l, text = std::string("first")](eng::Touch*, eng::Event*) {
        l->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            log.push_back("second");
            return false;
        };
        log.push_back(text); // the closure being run has just been replaced
        return false;
    };
    input.tap({10, 10});
    input.tap({10, 10});
    EXPECT_THAT(takeLog(), ElementsAre("first", "second"));
}

TEST_F(ListenerLifetimeTest, AListenerIsAddedOnceAndCanComeBackAfterRemoval)
{
    eng::Node* box = addBox(scene(), "box", 0, 0, 800, 480);
    eng::Ptr<eng::EventListener> l(listen(box));
    // These four calls must leave the count at 1: a registered listener is not added again under
    // either kind of priority, and a null listener or null node is ignored.
    dispatcher().addEventListenerWithSceneGraphPriority(l, box);
    dispatcher().addEventListenerWithFixedPriority(l, 1);
    dispatcher().addEventListenerWithSceneGraphPriority(nullptr, box);
    dispatcher().addEventListenerWithSceneGraphPriority(eng::EventListenerTouchOneByOne::create(), nullptr);
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    input.tap({10, 10});
    EXPECT_THAT(takeLog(), ElementsAre("box:began", "box:ended"));

    dispatcher().removeEventListener(l);
    EXPECT_EQ(l->getSceneGraphNode(), nullptr);
    // Removal has cleared the node link and the registration, so the same listener can be added
    // again.
    dispatcher().addEventListenerWithSceneGraphPriority(l, box);
    input.tap({10, 10});
    EXPECT_THAT(takeLog(), ElementsAre("box:began", "box:ended"));

    // A clone is a separate, unregistered listener with the same callbacks and settings.
    static_cast<eng::EventListenerTouchOneByOne&>(*l).setSwallowTouches(false);
    eng::Ptr<eng::EventListener> copy = l->clone();
    EXPECT_FALSE(copy->isRegistered());
    // Fixed priority 1 puts the copy after the box. It hears the touch only because swallowing was
    // turned off before, and its copied callback logs the same name.
    dispatcher().addEventListenerWithFixedPriority(copy, 1);
    input.touchBegan({10, 10});
    EXPECT_THAT(takeLog(), ElementsAre("box:began", "box:began"));
}

// Cleaning a node up removes its listeners and lets it go; the director's end leaves no
// listener and no node behind.
TEST_F(ListenerLifetimeTest, CleanupAndDirectorEndReleaseListenersAndNodes)
{
    bool firstGone = false;
    bool secondGone = false;
    auto* first = new ProbeNode(firstGone);
    auto* second = new ProbeNode(secondGone);
    scene().addChild(first);
    scene().addChild(second);
    listen(first);
    eng::Ptr<eng::EventListener> kept(listen(second));
    dispatcher().addEventListenerWithFixedPriority(eng::EventListenerTouchOneByOne::create(), -1);
    // Leaves a touch down, so that the director's end has an active touch to forget.
    input.touchBegan({0, 0});

    first->removeFromParent();
    EXPECT_TRUE(firstGone);
    // Three listeners were registered; the one on second and the fixed one remain.
    EXPECT_EQ(dispatcher().getListenerCount(), 2u);

    eng::Director::destroyInstance();
    EXPECT_FALSE(kept->isRegistered());
    EXPECT_EQ(kept->getSceneGraphNode(), nullptr);
    // The second node is still a child of the scene, so its destruction is checked only after the
    // scene has been dropped.
    dropScene();
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(director().getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(director().getEventDispatcher()->getActiveTouchCount(), 0u);
}

} // namespace
