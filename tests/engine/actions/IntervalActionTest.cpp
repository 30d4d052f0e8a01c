/*
 * Plays timed actions on nodes frame by frame and compares position, scale, rotation, colour or
 * visibility with values worked out by hand. Time passes only through step(), and 60 frames make
 * one second, so a duration of 0.5 s is 30 frames. The first test walks a table of cases, each
 * with its own set-up, action and reading. The later ones look at what a table can't show: actions
 * running together, reversal, early stops, clones and random shakes. The scene and node come from
 * the fixture, and the shake tests also reseed the global Random to get repeatable draws.
 */
#include "tests/engine/actions/ActionFixture.h"

#include "engine/platform/Random.h"
#include "engine/renderer/NullRenderer.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// One row of the table. `prepare` runs on a fresh node before the action starts, `make` builds a
// new action, and `read` picks the single number to compare. The middle value is checked to within
// 1, the end value exactly.
struct EndValueCase {
    std::string name;
    std::function<void(Node&)> prepare;
    std::function<Ptr<Action>()> make;
    std::function<float(const Node&)> read;
    float expectedMiddle;
    float expectedEnd;
};

float opacityOf(const Node& n) { return n.getOpacity(); }

std::vector<EndValueCase> endValueCases()
{
    const auto none = [](Node&) {};
    // Each action lasts 1 s, so the middle is the value at 30 frames. RotateTo goes from 350 to 10
    // through 360, 20 degrees forward instead of 340 back, and must then read 10, not 370. TintBy
    // takes 300 from a blue of 255: 105 halfway, then -45, which is held at 0.
    return {
        {"MoveTo", [](Node& n) { n.setPosition(10.0f, 0.0f); }, [] { return MoveTo::create(1.0f, {110.3f, 7.0f}); },
         [](const Node& n) { return n.getPositionX(); }, 60.15f, 110.3f},
        {"MoveBy", [](Node& n) { n.setPosition(0.1f, 0.0f); }, [] { return MoveBy::create(1.0f, {0.0f, 33.3f}); },
         [](const Node& n) { return n.getPositionY(); }, 16.65f, 33.3f},
        {"ScaleTo", none, [] { return ScaleTo::create(1.0f, 0.3f, 3.0f); },
         [](const Node& n) { return n.getScaleY(); }, 2.0f, 3.0f},
        {"ScaleBy", [](Node& n) { n.setScale(0.7f); }, [] { return ScaleBy::create(1.0f, 3.0f); },
         [](const Node& n) { return n.getScaleX(); }, 1.4f, 0.7f * 3.0f},
        {"RotateTo short way", [](Node& n) { n.setRotation(350.0f); }, [] { return RotateTo::create(1.0f, 10.0f); },
         [](const Node& n) { return n.getRotation(); }, 360.0f, 10.0f},
        {"RotateBy", [](Node& n) { n.setRotation(5.0f); }, [] { return RotateBy::create(1.0f, -90.0f); },
         [](const Node& n) { return n.getRotation(); }, -40.0f, -85.0f},
        {"FadeTo", none, [] { return FadeTo::create(1.0f, 80); }, opacityOf, 167.5f, 80.0f},
        {"FadeOut", none, [] { return FadeOut::create(1.0f); }, opacityOf, 127.5f, 0.0f},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(1.0f); }, opacityOf, 127.5f, 255.0f},
        {"TintTo", none, [] { return TintTo::create(1.0f, 200, 90, 90); },
         [](const Node& n) { return static_cast<float>(n.getColor().g); }, 172.5f, 90.0f},
        {"TintBy clamps", none, [] { return TintBy::create(1.0f, 0, 0, -300); },
         [](const Node& n) { return static_cast<float>(n.getColor().b); }, 105.0f, 0.0f},
    };
}

} // namespace

using IntervalActionTest = ActionFixture;

// One second at 60 frames a second is exactly 60 steps, and the last lands on the end value.
TEST_F(IntervalActionTest, endsOnTheSixtiethFrameExactlyOnTheEndValue)
{
    for (const EndValueCase& c : endValueCases()) {
        SCOPED_TRACE(c.name);
        auto target = Node::create();
        scene->addChild(target);
        c.prepare(*target);
        target->runAction(c.make());
        step(30);
        EXPECT_NEAR(c.read(*target), c.expectedMiddle, 1.0f);
        // Frame 59 must leave the action running, so that finishing one frame early fails as well
        // as finishing late.
        step(29);
        EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
        step(1);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
        // No tolerance here: an action that only added up sixty small float changes could miss the
        // end value by a rounding error.
        EXPECT_EQ(c.read(*target), c.expectedEnd);
    }
}

TEST_F(IntervalActionTest, concurrentMovesByAddUp)
{
    // Two bars moved by two exit animations at once travel twice as far.
    node->setPosition(0.0f, 100.0f);
    node->runAction(MoveBy::create(0.5f, {0.0f, 120.0f}));
    // Each action has to add its own change to the current position, giving 100 + 120 + 120 = 340.
    // If each wrote its start plus its progress, one would overwrite the other and the node would
    // stop at 220.
    node->runAction(MoveBy::create(0.5f, {0.0f, 120.0f}));
    step(30);
    EXPECT_NEAR(node->getPositionY(), 340.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, moveByKeepsAMoveMadeByGameCode)
{
    node->runAction(MoveBy::create(1.0f, {100.0f, 0.0f}));
    step(30);
    // Moves the node by hand halfway through. The action has no y movement of its own, so the 50
    // must survive its remaining 30 frames.
    node->setPositionY(node->getPositionY() + 50.0f);
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50.0f);
}

// With a duration of 0 there is no usable fraction of elapsed time over duration, yet one step
// must reach the target colour and end the action.
TEST_F(IntervalActionTest, zeroDurationFinishesOnTheFirstStep)
{
    // "tint to black at once".
    node->runAction(TintTo::create(0.0f, Color3B::black()));
    step();
    EXPECT_EQ(node->getColor(), Color3B::black());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, byActionsReverseToTheStart)
{
    node->setPosition(3.0f, 4.0f);
    node->setRotation(10.0f);
    node->setScale(2.0f);
    // The three sequences change different properties, so they can share the same 60 frames: 30
    // out and 30 back. The scale goes from 2 to 8 and returns by division, not by subtracting.
    node->runAction(Sequence::create(MoveBy::create(0.5f, {40.0f, -8.0f}), MoveBy::create(0.5f, {40.0f, -8.0f})->reverse()));
    node->runAction(Sequence::create(RotateBy::create(0.5f, 90.0f), RotateBy::create(0.5f, 90.0f)->reverse()));
    node->runAction(Sequence::create(ScaleBy::create(0.5f, 4.0f), ScaleBy::create(0.5f, 4.0f)->reverse()));
    step(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 4.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 10.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
}

TEST_F(IntervalActionTest, blinkTogglesAndRestoresVisibility)
{
    // 6 blinks in 4 s: each 40 frames, hidden for the first 20 and shown for the rest.
    node->runAction(Blink::create(4.0f, 6));
    int hiddenFrames = 0;
    int changes = 0;
    bool last = node->isVisible();
    for (int i = 0; i < 240; ++i) {
        step();
        hiddenFrames += node->isVisible() ? 0 : 1;
        changes += node->isVisible() != last ? 1 : 0;
        last = node->isVisible();
    }
    // Six blinks of 20 hidden frames make 120. The margin of 6 allows one frame per blink for a
    // switch that falls just beside a frame boundary.
    EXPECT_NEAR(hiddenFrames, 120, 6);
    // One hide and one show per blink, 6 x 2 = 12. An extra flicker at the start or the end would
    // raise the count.
    EXPECT_EQ(changes, 12);
    EXPECT_TRUE(node->isVisible());

    // Stopped while hidden, it shows the visibility it had at the start.
    node->runAction(Blink::create(1.0f, 2));
    // Each of these blinks takes 30 frames and hides the node for the first 15, so frame 5 is
    // surely in a hidden part.
    step(5);
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());

    // A node hidden beforehand must end hidden: the blink puts back what it found and doesn't
    // simply show the node.
    node->setVisible(false);
    node->runAction(Blink::create(1.0f, 3));
    step(60);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(IntervalActionTest, delayTimeOnlyWaits)
{
    node->setPosition(5.0f, 6.0f);
    node->runAction(DelayTime::create(0.5f));
    EXPECT_EQ(framesUntilIdle(node), 30);
    EXPECT_EQ(node->getPosition(), Vec2(5.0f, 6.0f));
}

TEST_F(IntervalActionTest, orbitCameraTurnsTheCardThroughItsXScale)
{
    // The cover narrows to nothing, then the face widens back from nothing.
    node->setScale(2.0f, 1.5f);
    // A turn of 90 degrees in 18 frames, so 9 frames make 45 degrees. The cosine multiplies the
    // node's own x scale of 2, and y stays at 1.5.
    node->runAction(OrbitCamera::create(0.3f, 1.0f, 0.0f, 0.0f, -90.0f, 0.0f, 0.0f));
    step(9);
    EXPECT_NEAR(node->getScaleX(), 2.0f * std::cos(45.0f * 3.14159265f / 180.0f), 1e-4f);
    step(9);
    // Compared exactly, although the cosine of 90 degrees taken in floats is not quite zero.
    EXPECT_EQ(node->getScaleX(), 0.0f);
    EXPECT_EQ(node->getScaleY(), 1.5f);

    auto face = Node::create();
    scene->addChild(face);
    face->runAction(OrbitCamera::create(0.3f, 1.0f, 0.0f, 90.0f, -90.0f, 0.0f, 0.0f));
    step();
    // One frame of 18 turns the face by 5 degrees, from 90 to 85, and cos 85 equals sin 5.
    EXPECT_NEAR(face->getScaleX(), std::sin(90.0f / 18.0f * 3.14159265f / 180.0f), 1e-4f);
    step(17);
    EXPECT_EQ(face->getScaleX(), 1.0f);
}

TEST_F(IntervalActionTest, shakeStaysWithinStrengthAndEndsAtTheStart)
{
    const auto shakePath = [this](float strengthX, float strengthY) {
        // The same seed before each run gives the same draws, which lets two paths be compared
        // point by point.
        Random::seed(kSeed);
        node->setPosition(10.0f, 20.0f);
        node->runAction(Shake::create(0.2f, strengthX, strengthY));
        std::vector<Vec2> path;
        // 0.2 s is 12 frames. Stopping after 11 leaves out the last one, which brings the node
        // back to its start.
        for (int i = 0; i < 11; ++i) {
            step();
            path.push_back(node->getPosition());
        }
        return path;
    };
    const std::vector<Vec2> path = shakePath(6.0f, 2.0f);
    bool moved = false;
    for (const Vec2& p : path) {
        EXPECT_LE(std::fabs(p.x - 10.0f), 6.0f);
        EXPECT_LE(std::fabs(p.y - 20.0f), 2.0f);
        moved = moved || p != Vec2(10.0f, 20.0f);
    }
    EXPECT_TRUE(moved);
    step();
    EXPECT_EQ(node->getPosition(), Vec2(10.0f, 20.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shakePath(6.0f, 2.0f), path) << "same seed, same shake";
    // Plays the twelfth frame of the second run, so that the next shake starts from (10, 20) and
    // not from a displaced node.
    step();

    node->runAction(Shake::create(1.0f, 4.0f));
    step(3);
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), Vec2(10.0f, 20.0f));
}

// A shake partly seen moves the node the whole way, with the same draws, and takes the
// rest back from the picture only.
// A node that tells where it was last drawn.
class DrawnProbe : public Node {
public:
    using Node::getCachedWorldTransform;
};

TEST_F(IntervalActionTest, aShakePartlySeenMovesTheNodeAsEverAndThePictureLess)
{
    // The child sits at the node's origin, so the place where it is drawn is the place where the
    // node is drawn.
    Ptr<DrawnProbe> child = createWithInit<DrawnProbe>();
    ASSERT_NE(child, nullptr);
    node->addChild(child);
    const auto shakeOf = [this, &child](float seen) {
        Random::seed(kSeed);
        node->setPosition(10.0f, 20.0f);
        Ptr<Shake> shake = Shake::create(0.2f, 6.0f, 2.0f);
        shake->setSeenShare(seen);
        // The half share runs through a clone, which shows that clone() carries the share along.
        node->runAction(seen == 0.5f ? Ptr<Action>(shake->clone()) : Ptr<Action>(shake));
        std::vector<std::pair<Vec2, Vec2>> path; // where it is, where it is drawn
        for (int i = 0; i < 11; ++i) {
            step();
            NullRenderer renderer;
            // The cached transform is read after a visit in the same frame; without the visit it
            // would not show this frame's offset.
            scene->visit(renderer, AffineTransform::identity(), true);
            const AffineTransform& drawn = child->getCachedWorldTransform();
            path.emplace_back(node->getPosition(), Vec2(drawn.tx, drawn.ty));
            EXPECT_EQ(child->convertToWorldSpace({}), node->getPosition()) << "touches see the whole shake";
        }
        step();
        EXPECT_EQ(node->getDrawOffset(), Vec2()) << "nothing left over at the end";
        return path;
    };
    const auto whole = shakeOf(1.0f);
    const auto none = shakeOf(0.0f);
    const auto half = shakeOf(0.5f);
    // The position path is the same for all three shares; only the drawn path differs. With the
    // node 4 to the right of its start, share 1 draws it at 14, share 0.5 at 12 and share 0 at 10.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(whole[i].first, none[i].first) << i;
        EXPECT_EQ(whole[i].first, half[i].first) << i;
        EXPECT_EQ(whole[i].second, whole[i].first) << i;
        EXPECT_EQ(none[i].second, Vec2(10.0f, 20.0f)) << i;
        EXPECT_NEAR(half[i].second.x - 10.0f, (whole[i].first.x - 10.0f) / 2.0f, 1e-4f) << i;
    }
}

TEST_F(IntervalActionTest, cloneStartsAfreshOnAnotherNode)
{
    auto move = MoveBy::create(0.5f, {10.0f, 0.0f});
    node->runAction(move);
    step(15);
    auto other = Node::create();
    scene->addChild(other);
    // Cloned at frame 15 of 30. The clone must begin with no elapsed time and its own target, so
    // that 30 more frames carry the other node the full 10.
    other->runAction(move->clone());
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 10.0f);
}
