/*
 * Checks ControlCover against a plain reference that tests each body's world box against each
 * control rectangle. One test compares the two on seeded random node trees, the other uses a few
 * fixed rectangles to pin down the edge cases. A cover is built from its controls first, bodies or
 * ready boxes are then added, and covered(i) answers for the control at index i.
 */
#include "Screens/ControlCover.h"

#include "engine/base/Node.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Body {
    eng::Ptr<eng::Node> node;
    eng::Ptr<eng::Node> picture;
};

// Applies the node's world transform to the picture's box, treating the picture as lying in the
// node's space even when it is not the node's child.
eng::Rect exactBox(const Body& body)
{
    return body.node->getNodeToWorldTransform().applyToRect(body.picture->getBoundingBox());
}

class Shuffled {
public:
    // The same seed repeats the same draws, so the seed in a failure message is enough to rebuild
    // the tree. Adding or reordering draws changes the tree for every seed.
    explicit Shuffled(unsigned seed) : _random(seed) {}

    float real(float low, float high) { return std::uniform_real_distribution<float>(low, high)(_random); }
    bool coin() { return real(0.0f, 1.0f) < 0.5f; }

    // Any placement a node can have: turned, scaled either way, anchored off its content.
    void place(eng::Node& node, float spread)
    {
        node.setContentSize({real(0.0f, 60.0f), real(0.0f, 60.0f)});
        node.setAnchorPoint({real(-0.5f, 1.5f), real(-0.5f, 1.5f)});
        node.setIgnoreAnchorPointForPosition(coin());
        node.setPosition(real(-spread, spread), real(-spread, spread));
        node.setRotation(real(-360.0f, 360.0f));
        node.setScale(real(-2.0f, 2.0f), real(-2.0f, 2.0f));
    }

private:
    std::mt19937 _random;
};

// Random trees of layers, bodies and their pictures against random controls: the cover
// must say exactly what testing every body's exact box says.
TEST(ControlCoverTest, CoversWhatTheExactBoxesCover)
{
    int covered = 0;
    int clear = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Shuffled random(seed);
        eng::Ptr<eng::Node> root = eng::Node::create();
        random.place(*root, 400.0f);
        std::vector<eng::Ptr<eng::Node>> layers;
        for (int i = 0; i < 3; ++i) {
            eng::Ptr<eng::Node> layer = eng::Node::create();
            // Each layer hangs under the previous one, so the bodies in the third are moved by the
            // root and all three layers.
            random.place(*layer, 200.0f);
            (i == 0 ? root : layers.back())->addChild(layer);
            layers.push_back(layer);
        }
        std::vector<Body> bodies;
        for (int i = 0; i < 40; ++i) {
            Body body{eng::Node::create(), eng::Node::create()};
            random.place(*body.node, 300.0f);
            random.place(*body.picture, 40.0f);
            // About half the pictures stay without a parent; the cover must give the same answer
            // for them as for attached ones.
            if (random.coin()) {
                body.node->addChild(body.picture);
            }
            layers[static_cast<std::size_t>(i) % layers.size()]->addChild(body.node);
            bodies.push_back(body);
        }
        std::vector<eng::Rect> controls;
        for (int i = 0; i < 6; ++i) {
            controls.push_back({random.real(-800.0f, 800.0f), random.real(-800.0f, 800.0f), random.real(0.0f, 150.0f),
                                random.real(0.0f, 150.0f)});
        }
        ControlCover cover(controls);
        for (const Body& body : bodies) {
            cover.add(*body.node, *body.picture);
        }
        for (std::size_t c = 0; c < controls.size(); ++c) {
            bool expected = false;
            for (const Body& body : bodies) {
                expected = expected || exactBox(body).intersectsRect(controls[c]);
            }
            EXPECT_EQ(cover.covered(c), expected) << "seed " << seed << ", control " << c;
            ++(expected ? covered : clear);
        }
    }
    // 200 seeds with 6 controls make 1200 comparisons. These minimums make sure both answers occur
    // often, as otherwise a cover that always said the same could pass.
    EXPECT_GT(covered, 100);
    EXPECT_GT(clear, 200);
}

// Edges count as touching, so a picture that ends exactly where a control starts covers
// it, and one a hair away does not; a box added as it stands is tested as it stands.
TEST(ControlCoverTest, TouchingEdgesCover)
{
    eng::Ptr<eng::Node> layer = eng::Node::create();
    layer->setPosition(100.0f, 50.0f);
    Body body{eng::Node::create(), eng::Node::create()};
    body.picture->setContentSize({20.0f, 10.0f});
    body.node->addChild(body.picture);
    layer->addChild(body.node);
    const eng::Rect box = exactBox(body);
    // Shares only the line x = box.getMaxX() with the picture's box, while apart starts 0.01
    // further right and must stay clear.
    const eng::Rect touching{box.getMaxX(), box.getMinY(), 5.0f, 5.0f};
    const eng::Rect apart{box.getMaxX() + 0.01f, box.getMinY(), 5.0f, 5.0f};
    ControlCover cover({touching, apart, {0.0f, 0.0f, 1.0f, 1.0f}});
    cover.add(*body.node, *body.picture);
    EXPECT_TRUE(cover.covered(0));
    EXPECT_FALSE(cover.covered(1));
    EXPECT_FALSE(cover.allCovered());
    // A box without size, just the point (0.5, 0.5), still covers the unit square at the origin
    // that the body left clear.
    cover.add(eng::Rect{0.5f, 0.5f, 0.0f, 0.0f});
    EXPECT_TRUE(cover.covered(2));
}

} // namespace
