/*
 * Checks actions without duration: visibility, placement, callbacks and self-removal. They are
 * queued by runAction and take effect in the next step, after which they are gone from the node's
 * count. The node must be on the stage for that step to reach them.
 */
#include "tests/engine/actions/ActionFixture.h"

#include <typeinfo>

using namespace eng;

using InstantActionTest = ActionFixture;

TEST_F(InstantActionTest, visibilityPlaceAndCallbacks)
{
    Node* seen = nullptr;
    int calls = 0;
    node->runAction(Hide::create());
    node->runAction(Place::create({12.0f, 34.0f}));
    node->runAction(CallFunc::create([&] { ++calls; }));
    node->runAction(CallFuncN::create([&](Node* n) { seen = n; }));
    EXPECT_EQ(calls, 0) << "instants wait for the next step";
    step();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(12.0f, 34.0f));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, node.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(ToggleVisibility::create());
    step();
    EXPECT_TRUE(node->isVisible());
    // The reverse of Show hides, so the node goes from visible to hidden here and back again with
    // the reverse of Hide.
    node->runAction(Show::create()->reverse());
    step();
    EXPECT_FALSE(node->isVisible());
    node->runAction(Hide::create()->reverse());
    step();
    EXPECT_TRUE(node->isVisible());

    // An empty function is harmless.
    node->runAction(CallFunc::create(nullptr));
    node->runAction(CallFuncN::create(nullptr));
    step();
}

TEST_F(InstantActionTest, removeSelfDetachesWithOrWithoutCleanup)
{
    auto pooled = Node::create();
    scene->addChild(pooled);
    pooled->runAction(RemoveSelf::create(false));
    // The delay and the rotation below would each last a second, so a count of zero after one step
    // can come only from the removal's cleanup.
    node->runAction(Sequence::create(RemoveSelf::create(), DelayTime::create(1.0f)));
    node->runAction(RotateBy::create(1.0f, 90.0f));
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "cleanup stopped every action of the node";
    step(3);
    EXPECT_EQ(pooled->getParent(), nullptr);

    // A node without a parent is left alone.
    auto loose = Node::create();
    // The action waits while the node is off the stage. The first step after addChild runs it and
    // detaches the node again.
    loose->runAction(RemoveSelf::create());
    scene->addChild(loose);
    step();
    EXPECT_EQ(loose->getParent(), nullptr);
}

TEST_F(InstantActionTest, clonesAreTheSameKind)
{
    const Ptr<Action> originals[] = {CallFunc::create([] {}), CallFuncN::create([](Node*) {}), Show::create(),
                                     Hide::create(), ToggleVisibility::create(), Place::create({1.0f, 2.0f}),
                                     RemoveSelf::create()};
    for (const Ptr<Action>& a : originals) {
        const Ptr<Action> copy = a->clone();
        ASSERT_TRUE(copy);
        // References let typeid report the real class behind Action, so a clone that lost its
        // derived type would be noticed.
        const Action& original = *a;
        const Action& cloned = *copy;
        EXPECT_EQ(typeid(cloned), typeid(original));
        // The copy must be a separate object, not another pointer to the original.
        EXPECT_NE(copy.get(), a.get());
    }
}
