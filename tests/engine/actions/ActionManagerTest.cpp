#include "tests/engine/actions/ActionFixture.h"

#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <functional>

using namespace eng;

namespace {

// Returns the same action it was given, so the tag can be set inside the runAction argument.
Ptr<Action> tagged(Ptr<Action> action, int tag)
{
    action->setTag(tag);
    return action;
}

} // namespace

class ActionManagerTest : public ActionFixture {
protected:
    ActionManager& manager() { return *director().getActionManager(); }
};

TEST_F(ActionManagerTest, tagsFindAndStopActions)
{
    node->runAction(tagged(MoveBy::create(1.0f, {10.0f, 0.0f}), 101));
    node->runAction(tagged(RotateBy::create(1.0f, 10.0f), 101));
    node->runAction(tagged(DelayTime::create(1.0f), 7));
    node->runAction(DelayTime::create(1.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);
    ASSERT_NE(node->getActionByTag(101), nullptr);
    EXPECT_EQ(node->getActionByTag(101)->getTag(), 101);
    EXPECT_EQ(node->getActionByTag(55), nullptr);

    // Two of the four actions carry 101. Stopping one leaves 3 and the tag still resolves;
    // stopping the rest leaves the delay tagged 7 and the untagged one.
    node->stopActionByTag(101);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u) << "only the first with the tag";
    EXPECT_NE(node->getActionByTag(101), nullptr);
    node->stopAllActionsByTag(101);
    EXPECT_EQ(node->getActionByTag(101), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    // The "no tag" value is not a tag: it neither finds nor stops untagged actions.
    node->stopAllActionsByTag(Action::kInvalidTag);
    EXPECT_EQ(node->getActionByTag(Action::kInvalidTag), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    // A borrowed pointer: the test holds no Ptr to this delay, so it must not be used after
    // stopAction.
    Action* delay = node->getActionByTag(7);
    node->stopAction(delay);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step();
}

TEST_F(ActionManagerTest, stoppingRunsTheActionsStop)
{
    // The battle layer's shake, stopped early by tag, leaves the layer in place.
    node->setPosition(0.0f, 0.0f);
    node->runAction(tagged(Shake::create(0.2f, 4.0f), 101));
    node->runAction(Blink::create(1.0f, 2));
    // Five frames leave both actions unfinished, as the shake lasts 12 and the blink 60. The
    // position and visibility checked below therefore come from the stop, not from a natural end.
    step(5);
    node->stopActionByTag(101);
    EXPECT_EQ(node->getPosition(), Vec2(0.0f, 0.0f));
    manager().removeAllActions();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, pauseAndResumeWithTheNode)
{
    node->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    step(10);
    node->pause();
    // Paused frames do not count towards the action: 10 before and 50 after make up the 60 it
    // needs.
    step(20);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    node->resume();
    step(50);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, actionsWaitOffStageAndPauseWhenTheNodeLeaves)
{
    auto loose = Node::create();
    loose->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    step(10);
    EXPECT_EQ(loose->getPositionX(), 0.0f) << "not on the stage yet";
    scene->addChild(loose);
    step(10);
    EXPECT_NEAR(loose->getPositionX(), 10.0f, 1e-3f);

    // Taken off without cleanup (a pool): the action waits and goes on when it is back.
    loose->removeFromParentAndCleanup(false);
    step(30);
    EXPECT_NEAR(loose->getPositionX(), 10.0f, 1e-3f);
    // Removal without cleanup keeps the action registered, so its progress of 10 frames survives.
    // The 50 frames after the return complete the move.
    EXPECT_EQ(loose->getNumberOfRunningActions(), 1u);
    scene->addChild(loose);
    step(50);
    EXPECT_EQ(loose->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, removalWithCleanupStopsTheSubtreesActions)
{
    auto child = Node::create();
    node->addChild(child);
    // Neither action can end by itself, so a count of zero proves that removing the parent stopped
    // its own action and the child's.
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    child->runAction(RepeatForever::create(FadeOut::create(1.0f)));
    step(3);
    node->removeFromParent();
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
    step(3);
}

TEST_F(ActionManagerTest, pauseAllReturnsExactlyWhatItPaused)
{
    auto alreadyPaused = Node::create();
    auto idle = Node::create();
    scene->addChild(alreadyPaused);
    scene->addChild(idle);
    node->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    alreadyPaused->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    alreadyPaused->pause();

    // The list is what resumeTargets gets later. If it held alreadyPaused, the resume would wake a
    // node that someone else had paused; idle is absent because it has no action yet.
    const std::vector<Ptr<Node>> paused = manager().pauseAllRunningActions();
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0].get(), node.get());

    // A dialog opened during the pause animates normally.
    idle->runAction(MoveBy::create(0.5f, {0.0f, 30.0f}));
    step(30);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(idle->getPositionY(), 30.0f);

    manager().resumeTargets(paused);
    step(60);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(alreadyPaused->getPositionX(), 0.0f) << "was paused before; stays paused";
    EXPECT_TRUE(manager().isTargetPaused(alreadyPaused));
}

TEST_F(ActionManagerTest, callbackRemovingItsOwnNodeLeavesOthersRunning)
{
    auto other = Node::create();
    scene->addChild(other);
    bool after = false;
    // The delay ends on frame 6, and the callback then removes the node while its sequence is
    // still being run. The cleanup has to cancel the rest of the sequence and the node's second
    // move.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                     CallFunc::create([&] { after = true; })));
    node->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    other->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    // Gives up the fixture's reference, so the node's lifetime during the callback rests on the
    // engine's own references.
    node.reset();
    step(6);
    EXPECT_FALSE(after);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 1u);
    // With the 6 frames before, this makes 60: the other node lost no frame when its neighbour
    // vanished in the middle of a step.
    step(54);
    EXPECT_EQ(other->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, callbackStartingAnActionOnItsNode)
{
    // The new action starts in the next step; restarting from a callback drops the old one.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) {
                                         n->stopAllActions();
                                         n->runAction(MoveBy::create(0.5f, {30.0f, 0.0f}));
                                     }),
                                     Place::create({-999.0f, 0.0f})));
    step(6);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(30);
    EXPECT_EQ(node->getPositionX(), 30.0f);

    // Starting more while the first one goes on keeps both.
    int calls = 0;
    node->runAction(CallFuncN::create([&](Node* n) {
        ++calls;
        n->runAction(CallFunc::create([&] { ++calls; }));
    }));
    step();
    EXPECT_EQ(calls, 1);
    step();
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionManagerTest, anActionRunsOnOneTargetAtATime)
{
    auto move = MoveBy::create(0.5f, {30.0f, 0.0f});
    auto other = Node::create();
    scene->addChild(other);
    node->runAction(move);
    // The move still belongs to node, so this second start is refused and leaves node's run
    // undisturbed.
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    step(30);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    // Once finished it may run again.
    other->runAction(move);
    step(30);
    EXPECT_EQ(other->getPositionX(), 30.0f);
}

TEST_F(ActionManagerTest, nullAndTargetlessCallsAreHarmless)
{
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    // An action without a target is not stored, as the count of zero below confirms.
    manager().addAction(MoveBy::create(1.0f, {1.0f, 1.0f}), nullptr, false);
    manager().removeAction(nullptr);
    manager().removeAllActionsFromTarget(nullptr);
    manager().pauseTarget(nullptr);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
    step();
}

namespace {

// Steps a given number of frames, writing its id into a log on each.
class Counted : public Action {
public:
    Counted(int id, int frames, std::vector<int>& log) : _id(id), _left(frames), _log(log) {}
    Ptr<Action> clone() const override { return Ptr<Action>(new Counted(_id, _left, _log)); }
    bool isDone() const override { return _left <= 0; }
    void step(float) override
    {
        _log.push_back(_id);
        --_left;
    }

private:
    int _id;
    int _left;
    std::vector<int>& _log;
};

// Runs its own code on each step and when it stops; done after `frames` steps.
class Scripted : public Action {
public:
    Scripted(int frames, std::function<void()> onStep, std::function<void()> onStop = {})
        : _left(frames), _onStep(std::move(onStep)), _onStop(std::move(onStop))
    {
    }
    Ptr<Action> clone() const override { return Ptr<Action>(new Scripted(_left, _onStep, _onStop)); }
    bool isDone() const override { return _left <= 0; }
    void step(float) override
    {
        --_left;
        if (_onStep) {
            _onStep();
        }
    }
    void stop() override
    {
        Action::stop();
        if (_onStop) {
            _onStop();
        }
    }

private:
    int _left;
    std::function<void()> _onStep;
    std::function<void()> _onStop;
};

} // namespace

// Code run by a step or by a stop may start actions on new targets (which moves every
// entry), start more on its own target (which moves its list) and stop actions anywhere,
// its own included, while the manager is in the middle of its walk.
TEST_F(ActionManagerTest, codeRunWhileSteppingMayAddAndRemoveEverywhere)
{
    auto later = Node::create();
    auto last = Node::create();
    scene->addChild(later);
    scene->addChild(last);
    std::vector<Ptr<Node>> made;
    int laterSteps = 0;
    int lastSteps = 0;
    int madeSteps = 0;
    int stops = 0;
    auto startMany = [&] {
        for (int i = 0; i < 200; ++i) {
            made.push_back(Node::create());
            scene->addChild(made.back());
            made.back()->runAction(Ptr<Action>(new Scripted(1, [&] { ++madeSteps; })));
        }
    };
    // Its stop starts 200 targets and stops `last`; it is stopped by its own target's
    // second action, which also starts more on that target.
    node->runAction(Ptr<Action>(new Scripted(
        100, [] {},
        [&] {
            ++stops;
            startMany();
            last->stopAllActions();
        })));
    node->runAction(Ptr<Action>(new Scripted(1, [&] {
        for (int i = 0; i < 20; ++i) {
            node->runAction(Ptr<Action>(new Scripted(1, [] {})));
        }
        node->stopAllActions();
    })));
    later->runAction(Ptr<Action>(new Scripted(3, [&] { ++laterSteps; })));
    last->runAction(Ptr<Action>(new Scripted(3, [&] { ++lastSteps; })));
    step();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(laterSteps, 1);
    EXPECT_EQ(lastSteps, 0);
    EXPECT_EQ(madeSteps, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 201u);
    step();
    EXPECT_EQ(laterSteps, 2);
    EXPECT_EQ(madeSteps, 200);
    step(2);
    EXPECT_EQ(laterSteps, 3);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
    // A target whose entry went, and entries compacted away, serve again.
    later->runAction(Ptr<Action>(new Scripted(1, [&] { ++laterSteps; })));
    step();
    EXPECT_EQ(laterSteps, 4);
}

TEST_F(ActionManagerTest, targetsThatComeAfterOthersLeftStepInTheOrderTheyStarted)
{
    // Each round some targets finish and leave and new ones start: the entries the
    // leavers had serve the newcomers, who must still step after everyone already there.
    std::vector<int> stepped;
    std::vector<Ptr<Node>> nodes;
    std::vector<std::pair<int, int>> live; // id, frames left
    auto start = [&](Node& target, int id, int frames) {
        target.runAction(Ptr<Action>(new Counted(id, frames, stepped)));
        live.emplace_back(id, frames);
    };
    int next = 0;
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < 5; ++i, ++next) {
            nodes.push_back(Node::create());
            scene->addChild(nodes.back());
            start(*nodes.back(), next, 1 + (next * 7) % 4);
        }
        // A target whose actions all went starts again, after the others.
        if (round == 6) {
            start(*nodes[0], -1, 2);
        }
        std::vector<int> expected;
        for (auto& [id, left] : live) {
            expected.push_back(id);
            --left;
        }
        std::erase_if(live, [](const std::pair<int, int>& l) { return l.second == 0; });
        stepped.clear();
        step();
        EXPECT_EQ(stepped, expected) << "round " << round;
    }
}
