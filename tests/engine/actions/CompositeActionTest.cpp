/*
 * Checks how sequences, spawns and repeats divide frame time among their inner actions. Each
 * running test puts a composite on a node, steps a known number of 1/60 s frames, and compares
 * position, callback counts or the frame of completion with the sum of the durations. Time left
 * over when one part ends must pass to the next part, or long chains would drift by a frame per
 * joint. Other cases cover reversal, cloning, null parts and removal of the node from within its
 * own sequence.
 */
#include "tests/engine/actions/ActionFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace eng;

using CompositeActionTest = ActionFixture;

TEST_F(CompositeActionTest, sequenceOfTwoHalfSecondMovesEndsOnTime)
{
    node->runAction(Sequence::create(MoveBy::create(0.5f, {50.0f, 0.0f}), MoveBy::create(0.5f, {0.0f, 30.0f})));
    step(31);
    // The step that crossed 0.5 s finished the first move and gave the rest to the second.
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_NEAR(node->getPositionY(), 30.0f / 30.0f, 1e-3f);
    // That makes 59 frames, one short of the full second, so the sequence must still be running;
    // the next step ends it.
    step(28);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(50.0f, 30.0f));
}

TEST_F(CompositeActionTest, instantsRunInTheStepThatReachesThem)
{
    std::vector<std::string> log;
    int frame = 0;
    // The frame is captured by reference and read when the callback fires, whereas the label is
    // copied because the argument may be a temporary that is gone by then.
    const auto mark = [&](const std::string& what) { return CallFunc::create([&log, &frame, what] { log.push_back(what + "@" + std::to_string(frame)); }); };
    node->runAction(Sequence::create(mark("a"), mark("b"), DelayTime::create(0.5f), mark("c"), Hide::create(),
                                     DelayTime::create(0.5f), mark("d")));
    // The loop uses the captured variable as its counter, so callbacks log the current frame. Two
    // frames beyond 60 would expose a callback that fires again.
    for (frame = 1; frame <= 62; ++frame) {
        step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "c@30", "d@60"}));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(CompositeActionTest, sequenceOfInstantsRunsInOneStepInOrder)
{
    std::string order;
    // The last callback reads the position to prove that Place ran before it: 7 logs "2", anything
    // else logs "x".
    node->runAction(Sequence::create(CallFunc::create([&] { order += "1"; }), Place::create({7.0f, 8.0f}),
                                     CallFuncN::create([&](Node* n) { order += n->getPositionX() == 7.0f ? "2" : "x"; })));
    step();
    EXPECT_EQ(order, "12");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(3);
    EXPECT_EQ(order, "12");
}

TEST_F(CompositeActionTest, sequenceSkipsNullsAndRefusesAnEmptyList)
{
    EXPECT_FALSE(Sequence::create(FiniteTimeActionList{}));
    EXPECT_FALSE(Sequence::create(FiniteTimeActionList{nullptr, nullptr}));
    auto seq = Sequence::create(FiniteTimeActionList{nullptr, DelayTime::create(0.25f)});
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->getActionCount(), 1u);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.25f);
}

TEST_F(CompositeActionTest, sequenceReverseAndCloneAreIndependent)
{
    auto there = Sequence::create(MoveBy::create(0.25f, {10.0f, 0.0f}), MoveBy::create(0.25f, {0.0f, 20.0f}));
    node->runAction(Sequence::create(there, there->reverse()));
    auto other = Node::create();
    scene->addChild(other);
    // The clone runs beside the original on a second node, so progress shared between them would
    // spoil one of the end positions.
    other->runAction(there->clone());
    step(60);
    EXPECT_EQ(node->getPosition(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(other->getPosition(), Vec2(10.0f, 20.0f));
}

TEST_F(CompositeActionTest, removeSelfInsideASequenceStopsEverythingSafely)
{
    bool ranAfter = false;
    // The removal falls on frame 6 and its cleanup stops the sequence that contains it, so the
    // callback behind it is not reached.
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ranAfter = true; })));
    node.reset(); // the scene and the action hold it now
    step(6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(director().getActionManager()->getNumberOfRunningActions(), 0u);
    step(2);
}

TEST_F(CompositeActionTest, spawnRunsSideBySideForTheLongest)
{
    int calls = 0;
    auto spawn = Spawn::create(MoveBy::create(1.0f, {100.0f, 0.0f}), ScaleTo::create(0.5f, 2.0f),
                               CallFunc::create([&] { ++calls; }));
    ASSERT_TRUE(spawn);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    // Halfway through, the scale has just finished and the move is at 50. The spawn goes on for 30
    // more frames, holding the finished scale and not repeating the callback.
    step(30);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    EXPECT_EQ(framesUntilIdle(node), 30);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CompositeActionTest, spawnReverseEndsTogether)
{
    auto spawn = Spawn::create(MoveBy::create(1.0f, {100.0f, 0.0f}), RotateBy::create(0.5f, 90.0f));
    node->runAction(Sequence::create(spawn, spawn->reverse()));
    // The spawn takes 60 frames, so this is 30 frames into the reverse. The turn back needs just
    // 30 frames and starts now, which leaves the rotation at 90.
    step(90);
    // The short turn waits in the reverse so that it ends with the move.
    EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3f);
    step(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(node->getRotation(), 0.0f);
}

TEST_F(CompositeActionTest, repeatRunsExactlyNTimes)
{
    // The standing bolt: 20 rounds of two hit checks and two 0.2 s scales, 8 s, 40 checks.
    int checks = 0;
    // Builds a new action per call, so the sequence holds two separate callbacks that share one
    // counter.
    const auto check = [&] { return CallFunc::create([&] { ++checks; }); };
    node->runAction(Repeat::create(Sequence::create(check(), ScaleTo::create(0.2f, 0.95f, 1.0f), check(),
                                                    ScaleTo::create(0.2f, 1.05f, 1.0f)),
                                   20));
    // A round lasts 0.4 s, or 24 frames, and 20 rounds make 480. A higher count would mean time
    // was lost between rounds.
    EXPECT_EQ(framesUntilIdle(node), 480);
    EXPECT_EQ(checks, 40);
    EXPECT_EQ(node->getScaleX(), 1.05f);

    int instants = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instants; }), 3));
    // Rounds without duration do not wait for a frame each: one step runs the three of them.
    step();
    EXPECT_EQ(instants, 3);

    node->setPosition(0.0f, 0.0f);
    // A relative move starts each round from where the last one ended, so 4 rounds of 15 frames
    // add up to 40 units.
    node->runAction(Repeat::create(MoveBy::create(0.25f, {10.0f, 0.0f}), 4));
    EXPECT_EQ(framesUntilIdle(node), 60);
    EXPECT_NEAR(node->getPositionX(), 40.0f, 1e-4f);

    EXPECT_FALSE(Repeat::create(nullptr, 3));
}

TEST_F(CompositeActionTest, repeatedEasedShakeComesBackHome)
{
    node->setPosition(400.0f, 300.0f);
    const auto bob = [](float d) {
        return Sequence::create(EaseInOut::create(MoveBy::create(0.05f, {0.0f, -d}), 2.0f),
                                EaseInOut::create(MoveBy::create(0.05f, {0.0f, d}), 2.0f));
    };
    // A bob takes 0.1 s, so ten of them fill 60 frames. The tolerance allows for rounding in the
    // summed relative moves.
    node->runAction(Sequence::create(Repeat::create(bob(2.0f), 5), Repeat::create(bob(8.0f), 5)));
    EXPECT_EQ(framesUntilIdle(node), 60);
    EXPECT_NEAR(node->getPositionY(), 300.0f, 1e-3f);
}

TEST_F(CompositeActionTest, repeatForeverKeepsItsRhythm)
{
    int ticks = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++ticks; }))));
    node->runAction(RepeatForever::create(RotateBy::create(2.5f, 360.0f)));
    // Ten seconds hold 20 half-second rounds and 4 full turns of 2.5 s.
    step(600);
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Measures the distance to the nearest full turn, so that 359.8 and 0.2 degrees both count as
    // 0.2 off.
    const float turn = std::fmod(node->getRotation(), 360.0f);
    EXPECT_NEAR(std::min(turn, 360.0f - turn), 0.0f, 0.5f);
    EXPECT_FALSE(RepeatForever::create(nullptr));
}

TEST_F(CompositeActionTest, repeatForeverOfBlinkRestoresBetweenRounds)
{
    node->runAction(RepeatForever::create(Blink::create(0.5f, 1)));
    // The first round ends at frame 30, so this is 10 frames into the second, where the blink
    // hides the node. Stopping must bring it back.
    step(40);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}
