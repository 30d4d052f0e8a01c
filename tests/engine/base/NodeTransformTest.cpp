/*
 * Checks where a node ends up from its position, anchor, scale and rotation, and how points
 * convert between node and world space through several parents. The bounding box tests compare
 * with boxes worked out by hand, and the conversion tests go there and back and must return to the
 * same point. The last test moves and swaps parents between draws, so that a transform kept from
 * an earlier call would show up as a wrong position.
 */
#include "tests/engine/base/TestNodes.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <numbers>

namespace {

using eng::Node;
using eng::Ptr;
using eng::Rect;
using eng::Size;
using eng::Vec2;
using NodeTransformTest = testing_support::EngineFixture;

// Wide enough for the float rounding that builds up over nested rotations and scales, with
// coordinates in the hundreds.
constexpr float kEps = 1e-3f;

void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
}

void expectNear(const Rect& actual, const Rect& expected)
{
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, kEps);
    EXPECT_NEAR(actual.size.height, expected.size.height, kEps);
}

// The anchor is the pivot of the scale, and it also sits at the position unless ignored. Scaled by
// 2 and 0.5 around (200, 100), the box starts at (200 - 100, 100 - 12.5) = (100, 87.5). With the
// anchor ignored, the unscaled corner is at (200, 100) and the pivot at (250, 125), so the box
// starts at (150, 112.5). Mirrored, it runs from x 200 back to 100 and keeps a positive width.
TEST_F(NodeTransformTest, placementFollowsAnchorScaleAndIgnoreAnchor)
{
    struct Case {
        const char* what;
        Vec2 anchor;
        bool ignoreAnchor;
        float scaleX, scaleY;
        Rect box; // for a 100 x 50 node at (200, 100)
    };
    const Case table[] = {
        {"default anchor is the corner", {0, 0}, false, 1, 1, {200, 100, 100, 50}},
        {"centred", {0.5f, 0.5f}, false, 1, 1, {150, 75, 100, 50}},
        {"top right", {1, 1}, false, 1, 1, {100, 50, 100, 50}},
        {"ignore anchor places the corner", {0.5f, 0.5f}, true, 1, 1, {200, 100, 100, 50}},
        {"scale pivots on the anchor", {0.5f, 0.5f}, false, 2, 0.5f, {100, 87.5f, 200, 25}},
        {"ignore anchor still pivots on it", {0.5f, 0.5f}, true, 2, 0.5f, {150, 112.5f, 200, 25}},
        {"mirrored", {0, 0}, false, -1, 1, {100, 100, 100, 50}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        Ptr<Node> n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(200, 100);
        n->setAnchorPoint(c.anchor);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setScale(c.scaleX, c.scaleY);
        // Scaling must leave the content size alone; it shows in the bounding box.
        EXPECT_EQ(n->getContentSize(), Size(100, 50));
        expectNear(n->getBoundingBox(), c.box);
    }
}

TEST_F(NodeTransformTest, rotationIsClockwiseAndFacesSinCos)
{
    // Includes a negative angle and one above a full turn, which have to work without being
    // brought into range first.
    for (float r : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f, -45.0f, 400.0f}) {
        SCOPED_TRACE(r);
        Ptr<Node> n = Node::create();
        n->setPosition(50, 60);
        n->setRotation(r);
        const float rad = r * std::numbers::pi_v<float> / 180.0f;
        const auto& t = n->getNodeToParentTransform();
        // Taking away the image of the origin removes the position and leaves only the turned
        // direction. At 90 degrees the up vector becomes (1, 0), which points right, so the turn
        // is clockwise.
        expectNear(t.apply({0, 1}) - t.apply({0, 0}), {std::sin(rad), std::cos(rad)});
        expectNear(t.apply({1, 0}) - t.apply({0, 0}), {std::cos(rad), -std::sin(rad)});
    }
    Ptr<Node> n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 100);
    n->setRotation(90);
    // A quarter turn about the centre (200, 100) makes the box 50 wide and 100 high, so it starts
    // at (200 - 25, 100 - 50).
    expectNear(n->getBoundingBox(), {175, 50, 50, 100});
}

TEST_F(NodeTransformTest, conversionsRoundTripThroughNestedTransforms)
{
    Ptr<Node> root = Node::create();
    root->setPosition(13, -7);
    root->setScale(1.5f);
    Ptr<Node> parent = Node::create();
    parent->setContentSize({80, 40});
    parent->setAnchorPoint({0.25f, 0.75f});
    parent->setPosition(300, 200);
    parent->setRotation(30);
    // The uneven scale above a rotated child skews it, so the result cannot be had by adding up
    // angles and multiplying scales; the full transforms have to be combined.
    parent->setScale(2, 0.5f);
    Ptr<Node> child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(15, 25);
    child->setRotation(-70);
    root->addChild(parent);
    parent->addChild(child);

    for (const Vec2& p : {Vec2(0, 0), Vec2(5, 10), Vec2(-40, 300), Vec2(799, 479)}) {
        expectNear(child->convertToWorldSpace(child->convertToNodeSpace(p)), p);
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
        expectNear(child->convertToWorldSpaceAR(child->convertToNodeSpaceAR(p)), p);
    }
    // The anchor point sits at the position in the parent's space.
    expectNear(child->convertToWorldSpace(child->getAnchorPointInPoints()), parent->convertToWorldSpace({15, 25}));
    // The AR calls measure from the anchor point, so their origin is the point (5, 10) of this 10
    // by 20 child.
    expectNear(child->convertToWorldSpaceAR({0, 0}), parent->convertToWorldSpace({15, 25}));
    expectNear(child->convertToNodeSpaceAR(parent->convertToWorldSpace({15, 25})), {0, 0});
}

TEST_F(NodeTransformTest, worldTransformFollowsAParentThatMoves)
{
    test_nodes::Log log;
    Ptr<Node> parent = Node::create();
    auto child = test_nodes::LogNode::make("child", &log);
    child->setPosition(10, 0);
    parent->addChild(child);
    // Converts once before the parent moves, so that a world transform remembered from here would
    // give the wrong answer below.
    expectNear(child->convertToWorldSpace({0, 0}), {10, 0});

    parent->setPosition(100, 50);
    expectNear(child->convertToWorldSpace({0, 0}), {110, 50});
    // The child has not changed since the parent moved, yet it has to be drawn at 100 + 10.
    parent->visit(renderer(), eng::AffineTransform::identity(), false);
    expectNear(child->drawnWith.apply({0, 0}), {110, 50});

    // A query in between refreshes the local transform; the drawn one must still follow.
    parent->setPosition(200, 50);
    (void)parent->getBoundingBox();
    // Both nodes are changed and then asked for their boxes before the draw, so the draw must not
    // take an up-to-date local transform as a sign that nothing has changed.
    child->setRotation(90);
    (void)child->getBoundingBox();
    parent->visit(renderer(), eng::AffineTransform::identity(), false);
    expectNear(child->drawnWith.apply({0, 0}), {210, 50});
    // The child's quarter turn sends its up vector to the right, one unit from (210, 50).
    expectNear(child->drawnWith.apply({0, 1}), {211, 50});

    // Re-parenting puts the child under its new parent's transform.
    child->removeFromParentAndCleanup(false);
    Ptr<Node> other = Node::create();
    other->setPosition(-5, -5);
    other->addChild(child);
    other->visit(renderer(), eng::AffineTransform::identity(), false);
    // The child keeps its own position of (10, 0), which under the new parent at (-5, -5) gives
    // (5, -5).
    expectNear(child->drawnWith.apply({0, 0}), {5, -5});
}

} // namespace
