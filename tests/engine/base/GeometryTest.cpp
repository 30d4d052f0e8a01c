/*
 * Checks rectangle, affine transform and vector arithmetic against small numbers worked out by
 * hand. The tests share no state and need no running engine, so each can be read alone.
 * Transformed points are compared within a tolerance, because their arithmetic rounds.
 */
#include "engine/base/AffineTransform.h"

#include <gtest/gtest.h>

namespace {

using eng::AffineTransform;
using eng::Rect;
using eng::Vec2;

void expectNear(const Vec2& a, const Vec2& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(GeometryTest, rectContainsAndIntersectsWithEdgesInside)
{
    const Rect r(10, 20, 30, 40);
    struct Point {
        Vec2 p;
        bool inside;
    };
    const Point points[] = {
        // clang-format off
        {{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true},
        {{9.9f, 30}, false}, {{40.1f, 30}, false}, {{20, 60.1f}, false}, {{20, 19.9f}, false},
        // clang-format on
    };
    for (const Point& c : points) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    struct Other {
        Rect o;
        bool hits;
    };
    // r spans x 10 to 40 and y 20 to 60, so the box at (40, 60) only shares a corner and still
    // hits. The bar from x -5 to 95 has no corner inside r, nor r in it, so testing corners alone
    // would miss it.
    const Other others[] = {
        // clang-format off
        {{0, 0, 5, 5}, false},      {{40, 60, 5, 5}, true},   {{41, 20, 5, 5}, false},
        {{15, 25, 1, 1}, true},     {{0, 0, 100, 100}, true}, {{10, 61, 30, 1}, false},
        // clang-format on
        {{-5, 30, 100, 1}, true},
    };
    for (const Other& c : others) {
        EXPECT_EQ(r.intersectsRect(c.o), c.hits) << c.o.origin.x << "," << c.o.origin.y;
        EXPECT_EQ(c.o.intersectsRect(r), c.hits) << "symmetric";
    }
    EXPECT_EQ(r.unionWith({0, 0, 1, 1}), Rect(0, 0, 40, 60));
    EXPECT_FLOAT_EQ(r.getMidX(), 25.0f);
    EXPECT_FLOAT_EQ(r.getMidY(), 40.0f);
}

TEST(GeometryTest, concatAppliesTheArgumentFirst)
{
    const AffineTransform move{1, 0, 0, 1, 10, 0};
    const AffineTransform scale{2, 0, 0, 3, 0, 0};
    // Moving first gives (11, 1), then scaling gives (22, 3). The other way round, (2, 3) moves to
    // (12, 3).
    expectNear(scale.concat(move).apply({1, 1}), {22, 3});
    expectNear(move.concat(scale).apply({1, 1}), {12, 3});
    EXPECT_EQ(AffineTransform::identity().concat(move), move);
}

TEST(GeometryTest, inverseUndoesTheTransform)
{
    const AffineTransform t{0.6f, -0.8f, 1.6f, 1.2f, 5, -7};
    const AffineTransform inv = t.inverse();
    for (const Vec2& p : {Vec2(0, 0), Vec2(3, -4), Vec2(-100, 250)}) {
        expectNear(inv.apply(t.apply(p)), p);
    }
    // A collapsed transform has no inverse; identity is the safe answer.
    EXPECT_EQ((AffineTransform{0, 0, 0, 0, 1, 1}).inverse(), AffineTransform::identity());
}

TEST(GeometryTest, applyToRectGivesTheBoundingBox)
{
    const AffineTransform quarterTurn{0, -1, 1, 0, 0, 0}; // (x, y) -> (y, -x)
    // The corners land between x 0 and 10 and y -20 and 0, so the origin must become the new
    // minimum corner, not the image of the old origin.
    const Rect box = quarterTurn.applyToRect({0, 0, 20, 10});
    EXPECT_NEAR(box.origin.x, 0, 1e-5f);
    EXPECT_NEAR(box.origin.y, -20, 1e-5f);
    EXPECT_NEAR(box.size.width, 10, 1e-5f);
    EXPECT_NEAR(box.size.height, 20, 1e-5f);
}

TEST(GeometryTest, vectorBasics)
{
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5.0f);
    expectNear(Vec2(3, 4).getNormalized(), {0.6f, 0.8f});
    // A zero vector has no direction; it must come back as zero rather than divide by its length.
    EXPECT_EQ(Vec2().getNormalized(), Vec2());
    EXPECT_FLOAT_EQ(Vec2(0, 2).getAngle(), std::atan2(2.0f, 0.0f));
    EXPECT_FLOAT_EQ(Vec2(1, 2).distance({4, 6}), 5.0f);
}

} // namespace
