/*
 * Checks the easing wrappers, which bend the time that an inner action sees. One table of curves
 * serves two tests: the first calls ease() directly, the second runs a wrapped move and expects
 * the same midpoint in its position. The remaining tests cover overshoot, reversal and an eased
 * sequence, where the bent time decides when the inner parts run.
 */
#include "tests/engine/actions/ActionFixture.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

using namespace eng;

namespace {

// Pairs a factory for one wrapper with the value its curve has at half time.
struct EaseCase {
    std::string name;
    std::function<Ptr<ActionEase>(Ptr<ActionInterval>)> make;
    float middle;
};

std::vector<EaseCase> easeCases()
{
    // The power curves give 0.5 squared = 0.25, 0.5 cubed = 0.125 and, for EaseOut 2, the square
    // root of 0.5. The in and out forms of back, bounce and sine add up to 1 at the midpoint, as
    // in 0.234375 + 0.765625.
    return {
        {"EaseIn 2", [](Ptr<ActionInterval> a) { return EaseIn::create(a, 2.0f); }, 0.25f},
        {"EaseIn 3", [](Ptr<ActionInterval> a) { return EaseIn::create(a, 3.0f); }, 0.125f},
        {"EaseOut 2", [](Ptr<ActionInterval> a) { return EaseOut::create(a, 2.0f); }, 0.70710678f},
        {"EaseInOut 2", [](Ptr<ActionInterval> a) { return EaseInOut::create(a, 2.0f); }, 0.5f},
        {"EaseBackIn", [](Ptr<ActionInterval> a) { return EaseBackIn::create(a); }, -0.0876975f},
        {"EaseBackOut", [](Ptr<ActionInterval> a) { return EaseBackOut::create(a); }, 1.0876975f},
        {"EaseBounceIn", [](Ptr<ActionInterval> a) { return EaseBounceIn::create(a); }, 0.234375f},
        {"EaseBounceOut", [](Ptr<ActionInterval> a) { return EaseBounceOut::create(a); }, 0.765625f},
        {"EaseSineIn", [](Ptr<ActionInterval> a) { return EaseSineIn::create(a); }, 0.29289322f},
        {"EaseSineOut", [](Ptr<ActionInterval> a) { return EaseSineOut::create(a); }, 0.70710678f},
        {"EaseSineInOut", [](Ptr<ActionInterval> a) { return EaseSineInOut::create(a); }, 0.5f},
    };
}

} // namespace

using EaseActionTest = ActionFixture;

TEST_F(EaseActionTest, curvesAtStartMiddleAndEnd)
{
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        // The delay is just something to wrap: the curve is evaluated without running the action.
        auto ease = c.make(DelayTime::create(1.0f));
        ASSERT_TRUE(ease);
        EXPECT_NEAR(ease->ease(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ease->ease(0.5f), c.middle, 1e-5f);
        EXPECT_NEAR(ease->ease(1.0f), 1.0f, 1e-6f);
        EXPECT_FALSE(c.make(nullptr));
    }
}

TEST_F(EaseActionTest, easedMoveFollowsTheCurveAndLandsExactly)
{
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        // A new node per curve keeps one run's end position out of the next.
        auto target = Node::create();
        scene->addChild(target);
        target->setPosition(10.0f, 0.0f);
        target->runAction(c.make(MoveTo::create(1.0f, {110.0f, 0.0f})));
        step(30);
        // Midpoints outside 0 to 1 must carry through to the position: EaseBackIn puts the node
        // near 1.23, behind its start at 10.
        EXPECT_NEAR(target->getPositionX(), 10.0f + 100.0f * c.middle, 1e-3f);
        step(30);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(target->getPositionX(), 110.0f);
    }
}

TEST_F(EaseActionTest, backOutOvershootsThenSettles)
{
    // The combo badge slides in past its place and back.
    node->setPosition(900.0f, 300.0f);
    // The move goes left and lasts 6 frames, so an overshoot shows as an x below 694 in one of
    // them.
    node->runAction(EaseBackOut::create(MoveTo::create(0.1f, {694.0f, 300.0f})));
    float least = 900.0f;
    for (int i = 0; i < 6; ++i) {
        step();
        least = std::min(least, node->getPositionX());
    }
    EXPECT_LT(least, 694.0f);
    EXPECT_EQ(node->getPositionX(), 694.0f);
}

TEST_F(EaseActionTest, reversesMirrorTheCurve)
{
    const struct {
        Ptr<Action> reversed;
        const std::type_info& expected;
    } cases[] = {
        {EaseBackOut::create(MoveBy::create(1.0f, {1.0f, 0.0f}))->reverse(), typeid(EaseBackIn)},
        {EaseBounceOut::create(MoveBy::create(1.0f, {1.0f, 0.0f}))->reverse(), typeid(EaseBounceIn)},
        {EaseSineIn::create(MoveBy::create(1.0f, {1.0f, 0.0f}))->reverse(), typeid(EaseSineOut)},
        {EaseSineOut::create(MoveBy::create(1.0f, {1.0f, 0.0f}))->reverse(), typeid(EaseSineIn)},
        {EaseInOut::create(MoveBy::create(1.0f, {1.0f, 0.0f}), 2.0f)->reverse(), typeid(EaseInOut)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.reversed);
        // Dereferencing gives typeid the object's real class; applied to the Ptr it would name the
        // pointer type.
        const Action& reversed = *c.reversed;
        EXPECT_EQ(typeid(reversed), c.expected);
    }
    // The reverse moves the other way and lands exactly back.
    node->setPosition(5.0f, 0.0f);
    auto there = EaseBackOut::create(MoveBy::create(0.5f, {40.0f, 0.0f}));
    // Both halves take 30 frames, and the reverse has to undo the whole offset of 40.
    node->runAction(Sequence::create(there, there->reverse()));
    step(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
}

TEST_F(EaseActionTest, easeOfASequenceBendsTheWholeSequence)
{
    int calls = 0;
    // At frame 30 the sequence sees 0.25 s, half of its first move, hence x = 5. The callback
    // waits for an eased time of 0.5, reached at about 0.71 s, in frame 43.
    node->runAction(EaseIn::create(
        Sequence::create(MoveBy::create(0.5f, {10.0f, 0.0f}), CallFunc::create([&] { ++calls; }), MoveBy::create(0.5f, {10.0f, 0.0f})),
        2.0f));
    step(30);
    EXPECT_EQ(calls, 0); // eased time is only 0.25 of the way
    EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-3f);
    step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPositionX(), 20.0f);
}
