/*
 * Builds small node trees and checks how they behave: draw order, hidden subtrees, opacity and
 * colour passed down to children, look-up, refused adds, removal and ownership. The order and
 * visibility tests use logging nodes that share the fixture's log; drawOrder visits the root and
 * returns what that one visit wrote. The other tests read displayed values, parents and counts
 * straight from plain nodes. These tests start no scene, so a tree is drawn by visiting its root
 * by hand.
 */
#include "engine/scene/LayerColor.h"
#include "tests/engine/base/TestNodes.h"
#include "tests/support/EngineFixture.h"

namespace {

using eng::Color3B;
using eng::Node;
using eng::Ptr;
using test_nodes::Log;
using test_nodes::LogNode;

class NodeTreeTest : public testing_support::EngineFixture {
protected:
    // Returns a copy, so a later visit cannot alter a result that is still being compared.
    Log drawOrder(Node& root)
    {
        // Clearing first drops whatever the nodes wrote while the tree was being built or changed,
        // so the expected lists need to name draws alone.
        log.clear();
        root.visit(renderer(), eng::AffineTransform::identity(), true);
        return log;
    }
    // Logging nodes keep a raw pointer to this vector. As a fixture member it outlives the nodes
    // that a test body holds in local pointers.
    Log log;
};

TEST_F(NodeTreeTest, drawOrderIsByZThenByArrival)
{
    auto root = LogNode::make("root", &log);
    // Two levels hold a pair of children, added with others in between, so a sort that is not
    // stable would show. By level: f at -5, then b and e at -1, then the root itself, then d at 0,
    // then a and c at 2. Negative children are drawn before their parent, zero and above after it.
    const std::pair<const char*, int> children[] = {{"a", 2}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}, {"f", -5}};
    for (const auto& [name, z] : children) {
        root->addChild(LogNode::make(name, &log), z);
    }
    EXPECT_EQ(drawOrder(*root), (Log{"f:draw", "b:draw", "e:draw", "root:draw", "d:draw", "a:draw", "c:draw"}));
    EXPECT_EQ(root->getChildByName("a")->getLocalZOrder(), 2);

    // A changed z-order counts as a new arrival within its new level.
    root->getChildByName("a")->setLocalZOrder(0);
    root->getChildByName("b")->setLocalZOrder(2);
    // a joins level 0 behind d, and b joins level 2 behind c, although both were added to the root
    // before those siblings.
    EXPECT_EQ(drawOrder(*root), (Log{"f:draw", "e:draw", "root:draw", "d:draw", "a:draw", "c:draw", "b:draw"}));
    // Setting the same z again changes nothing.
    root->getChildByName("d")->setLocalZOrder(0);
    // If the repeated 0 counted as a new arrival, d would move behind a.
    EXPECT_EQ(drawOrder(*root), (Log{"f:draw", "e:draw", "root:draw", "d:draw", "a:draw", "c:draw", "b:draw"}));
}

TEST_F(NodeTreeTest, invisibleNodesHideTheirSubtree)
{
    auto root = LogNode::make("root", &log);
    auto mid = LogNode::make("mid", &log);
    mid->addChild(LogNode::make("leaf", &log));
    root->addChild(mid);
    // leaf keeps its own visible flag; hiding mid alone must silence both, and showing mid again
    // must bring both back.
    mid->setVisible(false);
    EXPECT_EQ(drawOrder(*root), (Log{"root:draw"}));
    mid->setVisible(true);
    EXPECT_EQ(drawOrder(*root), (Log{"root:draw", "mid:draw", "leaf:draw"}));
}

TEST_F(NodeTreeTest, opacityAndColourCascade)
{
    Ptr<Node> root = Node::create();
    Ptr<Node> mid = Node::create();
    Ptr<Node> leaf = Node::create();
    Ptr<Node> loner = Node::create();
    // The flags are switched off on the receiving node. loner hangs under the same parent as leaf,
    // yet stays at 255 and white while leaf takes the root's values.
    loner->setCascadeOpacityEnabled(false);
    loner->setCascadeColorEnabled(false);
    // The root gets its values before it has children, so the first round of checks proves that
    // adding a node passes them on without a further setter call.
    root->setOpacity(128);
    root->setColor({255, 0, 128});
    root->addChild(mid);
    mid->addChild(leaf);
    mid->addChild(loner);

    struct Case {
        const char* what;
        Node* node;
        std::uint8_t opacity;
        Color3B color;
    };
    auto check = [](const Case& c) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.node->getDisplayedOpacity(), c.opacity);
        EXPECT_EQ(c.node->getDisplayedColor(), c.color);
    };
    for (const Case& c : {Case{"child picks up on add", mid.get(), 128, {255, 0, 128}},
                          Case{"grandchild", leaf.get(), 128, {255, 0, 128}},
                          Case{"not cascading", loner.get(), 255, {255, 255, 255}}}) {
        check(c);
    }

    mid->setOpacity(128);
    mid->setColor({128, 255, 255});
    root->setOpacity(255);
    // Channels multiply as fractions of 255. For mid, red is 128 * 255 / 255 = 128, green 255 * 0
    // / 255 = 0 and blue 255 * 128 / 255 = 128. Opacity is 128 * 255 / 255 = 128, now from mid's
    // own value, since the root is back at 255.
    for (const Case& c : {Case{"own values multiply", mid.get(), 128, {128, 0, 128}},
                          Case{"parent change reaches grandchildren", leaf.get(), 128, {128, 0, 128}}}) {
        check(c);
    }
    EXPECT_EQ(mid->getOpacity(), 128) << "the node's own value is kept apart";
    EXPECT_EQ(mid->getColor(), Color3B(128, 255, 255));

    // The local pointer keeps leaf alive between its two parents. Under fresh, which has default
    // values, its displayed values must be worked out anew.
    leaf->removeFromParent();
    Ptr<Node> fresh = Node::create();
    fresh->addChild(leaf);
    check({"leaves the old tint behind", leaf.get(), 255, {255, 255, 255}});
}

TEST_F(NodeTreeTest, colourLayerDoesNotTintOrFadeItsChildren)
{
    // A dimming layer starts black and transparent; what it holds must still show.
    Ptr<eng::LayerColor> mask = eng::LayerColor::create({0, 0, 0, 0});
    Ptr<Node> picture = Node::create();
    mask->addChild(picture);
    mask->setOpacity(230);
    EXPECT_EQ(mask->getDisplayedOpacity(), 230);
    // Were the layer's opacity passed down, the picture would show 230 here and black below.
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);
    EXPECT_EQ(picture->getDisplayedColor(), Color3B::white());
}

TEST_F(NodeTreeTest, lookUpByNameAndTag)
{
    Ptr<Node> root = Node::create();
    Ptr<Node> a = Node::create();
    Ptr<Node> b = Node::create();
    Ptr<Node> deep = Node::create();
    // The third argument is a tag here and a name in the next two calls; the second is the
    // z-order.
    root->addChild(a, 0, 7);
    root->addChild(b, 3, std::string("panel"));
    b->addChild(deep, 0, std::string("goldText"));
    a->setName("panel"); // a duplicate name: the first child wins

    EXPECT_EQ(root->getChildByTag(7), a.get());
    EXPECT_EQ(b->getLocalZOrder(), 3);
    EXPECT_EQ(root->getChildByName("panel"), a.get());
    EXPECT_EQ(root->getChildByName("goldText"), nullptr) << "children only";
    EXPECT_EQ(root->findDescendantByName("goldText"), deep.get());
    EXPECT_EQ(root->findDescendantByName("nothing"), nullptr);
    Ptr<Node> untagged = Node::create();
    root->addChild(untagged);
    EXPECT_EQ(root->getChildByTag(Node::kInvalidTag), nullptr) << "untagged is not a tag";
    EXPECT_EQ(root->getChildByName(""), nullptr) << "unnamed is not a name";
    // b was added by name and without a tag, so a match on the invalid tag could take it away and
    // break the look-up of "panel" further down.
    root->removeChildByTag(Node::kInvalidTag);
    root->removeChild(untagged);

    // With a gone, the same name now finds b, which a had been hiding.
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByName("panel"), b.get());
    root->removeChildByName("panel");
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->removeChildByName("panel"); // nothing left: no effect
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTreeTest, badAddsAreIgnored)
{
    Ptr<Node> root = Node::create();
    Ptr<Node> other = Node::create();
    Ptr<Node> child = Node::create();
    root->addChild(nullptr);
    root->addChild(root.get());
    root->addChild(child);
    // The first parent wins: child stays with root and other remains empty.
    other->addChild(child); // already has a parent
    root->addChild(child);  // twice
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), root.get());
    root->removeChild(other.get()); // not a child
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTreeTest, removalsBetweenSortsAndAdditionsKeepTheOrder)
{
    auto root = LogNode::make("root", &log);
    auto other = LogNode::make("other", &log);
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        // b and e go to level -1 and the rest to 1, so the first draw sorts the list before the
        // changes below begin.
        root->addChild(LogNode::make(name, &log), name[0] == 'b' || name[0] == 'e' ? -1 : 1);
    }
    auto stranger = LogNode::make("x", &log);
    other->addChild(stranger);
    EXPECT_EQ(drawOrder(*root), (Log{"b:draw", "e:draw", "root:draw", "a:draw", "c:draw", "d:draw", "f:draw"}));

    root->removeChild(root->getChildByName("c"));
    root->removeChild(stranger); // not its child: ignored
    // No draw happens between these edits, so additions, a z change and removals pile up on an
    // unsorted list. What remains is a at -2, b and g at -1, d and f at 1: five children, with b
    // ahead of g because it arrived earlier.
    root->addChild(LogNode::make("g", &log), -1);
    root->getChildByName("a")->setLocalZOrder(-2);
    root->removeChild(root->getChildByName("e"));
    EXPECT_EQ(root->getChildrenCount(), 5u);
    EXPECT_EQ(drawOrder(*root), (Log{"a:draw", "b:draw", "g:draw", "root:draw", "d:draw", "f:draw"}));
    root->removeChild(root->getChildByName("b"));
    root->removeChild(root->getChildByName("f"));
    Log names;
    // Reads the child list without another draw, to show that removals close the gaps and leave
    // the sorted order alone.
    for (const Ptr<Node>& child : root->getChildren()) {
        names.push_back(child->getName());
    }
    EXPECT_EQ(names, (Log{"a", "g", "d"}));
    EXPECT_EQ(stranger->getParent(), other.get());
    root->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(root->getChildren().empty());
}

TEST_F(NodeTreeTest, childrenKeepTheirCountAndDieWithTheParent)
{
    Ptr<Node> child = Node::create();
    {
        Ptr<Node> root = Node::create();
        root->addChild(child);
        // One count belongs to the local pointer and one to the parent.
        EXPECT_EQ(child->getReferenceCount(), 2u);
    }
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr) << "a dead parent leaves no dangling pointer";
}

} // namespace
