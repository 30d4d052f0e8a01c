/*
 * Checks the geometry of the loading bar and the list view. The bar is drawn through a recording
 * renderer and its corners compared with the cropped picture. The list tests build their rows
 * through makeList, then read the row positions, the scroll offset, the clip rectangles or the
 * answer to a touch. Coordinates grow upwards, so the first row touches the list's top at y = 100
 * and later rows have smaller values.
 */
#include "engine/renderer/NullRenderer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>

using namespace eng;
using namespace eng::ui;

namespace {

using BarAndListTest = ui_test::UiFixture;

// The crop must move the corners and the texture coordinates together, or the picture would be
// squeezed instead of cut. At 25 percent of 200 points, 50 remain: 0 to 50 with u up to 0.25 from
// the left, 150 to 200 with u from 0.75 from the right. A percent of 150 is held at 100.
TEST_F(BarAndListTest, LoadingBarCropsItsPictureToThePercent)
{
    writePng("hp.png", 200, 10);
    struct Case {
        LoadingBar::Direction direction;
        float percent;
        float left, right, uLeft, uRight;
    };
    const std::vector<Case> cases{
        {LoadingBar::Direction::Left, 25, 0, 50, 0.0f, 0.25f},
        {LoadingBar::Direction::Right, 25, 150, 200, 0.75f, 1.0f},
        {LoadingBar::Direction::Left, 150, 0, 200, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Ptr<LoadingBar> bar = LoadingBar::create("hp.png");
        // With the anchor in the corner and an identity transform, the recorded positions are the
        // bar's own coordinates.
        bar->setAnchorPoint(Vec2(0, 0));
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        EXPECT_LE(bar->getPercent(), 100.0f);
        ui_test::RecordingRenderer r;
        bar->visit(r, AffineTransform::identity(), true);
        ASSERT_EQ(r.calls.size(), 1u);
        const auto& v = r.calls[0].vertices;
        // Vertices 0 and 1 are the left and right ends of one horizontal edge, enough to show the
        // crop.
        EXPECT_FLOAT_EQ(v[0].position.x, c.left);
        EXPECT_FLOAT_EQ(v[1].position.x, c.right);
        EXPECT_FLOAT_EQ(v[0].texCoord.x, c.uLeft);
        EXPECT_FLOAT_EQ(v[1].texCoord.x, c.uRight);
    }
    Ptr<LoadingBar> bar = LoadingBar::create("hp.png", 40);
    bar->setPercent(-5);
    EXPECT_EQ(bar->getPercent(), 0.0f);
    // NaN compares false with every number, so a clamp built on comparisons alone could let it
    // through.
    bar->setPercent(std::nanf(""));
    EXPECT_EQ(bar->getPercent(), 0.0f);
    ui_test::RecordingRenderer r;
    bar->visit(r, AffineTransform::identity(), true);
    EXPECT_TRUE(r.calls.empty()) << "an empty bar draws nothing";
}

class ListFixture : public ui_test::UiFixture {
protected:
    // Builds a 300 x 100 list of equally tall rows named item0, item1 and so on.
    Ptr<ListView> makeList(int items, float itemHeight, float margin)
    {
        Ptr<ListView> list = ListView::create();
        list->setContentSize(Size(300, 100));
        list->setItemsMargin(margin);
        for (int i = 0; i < items; ++i) {
            Ptr<Widget> item = Widget::create();
            item->setContentSize(Size(300, itemHeight));
            // Anchors alternate between centre and corner, so a layout that ignored them would put
            // every other row in the wrong place.
            item->setAnchorPoint(i % 2 == 0 ? Vec2(0.5f, 0.5f) : Vec2(0, 0));
            item->setName("item" + std::to_string(i));
            list->pushBackCustomItem(item);
        }
        return list;
    }
    // The upper edge of the bounding box, which can be compared between rows whatever their
    // anchors.
    static float top(const Widget* w) { return w->getBoundingBox().getMaxY(); }
};

TEST_F(ListFixture, ItemsStackFromTheTopWithTheirMargin)
{
    Ptr<ListView> list = makeList(3, 30, 5);
    ASSERT_EQ(list->getItems().size(), 3u);
    // Each row starts one height and one margin below the last: 100, then 100 - 35 = 65, then 30.
    // The third ends at 0, so three rows and two margins fill the 100 points exactly.
    EXPECT_FLOAT_EQ(top(list->getItem(0)), 100);
    EXPECT_FLOAT_EQ(top(list->getItem(1)), 65);
    EXPECT_FLOAT_EQ(top(list->getItem(2)), 30);
    EXPECT_FLOAT_EQ(list->getItem(1)->getBoundingBox().getMinX(), 0);
    EXPECT_FLOAT_EQ(list->getInnerHeight(), 100);
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);
    EXPECT_EQ(list->getChildByName("item1"), list->getItem(1));

    // The rows behind a removed one move up, so item1 becomes index 0 and takes the top place.
    list->removeItem(0);
    EXPECT_FLOAT_EQ(top(list->getItem(0)), 100);
    EXPECT_EQ(list->getItem(0)->getName(), "item1");
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getChildrenCount(), 0u);
}

TEST_F(ListFixture, DraggingScrollsWithinTheItemsAndHidesThoseOutside)
{
    Ptr<ListView> list = makeList(10, 40, 10); // 490 tall in a 100 tall list
    // Ten rows of 40 and nine margins of 10 make 490, less the 100 in view.
    EXPECT_FLOAT_EQ(list->getMaxScrollOffset(), 390);
    ui_test::RecordingRenderer r;
    Ptr<ListView> drawn = makeList(10, 40, 10);
    // Each item draws nothing itself; give them a look through a background panel each.
    for (const Ptr<Widget>& item : drawn->getItems()) {
        Ptr<Layout> look = Layout::create();
        look->setContentSize(item->getContentSize());
        look->setBackgroundColor(Color4B(1, 2, 3, 255));
        item->addChild(look);
    }
    drawn->visit(r, AffineTransform::identity(), true);
    // Item 1 spans 50 down to 10, while item 2 starts at 0 and only touches the lower edge, so it
    // is left out.
    EXPECT_EQ(r.calls.size(), 2u) << "items 0 and 1 reach into the list";
    EXPECT_TRUE(drawn->getItem(5)->isVisible()) << "hiding lasts for the draw only";

    ASSERT_TRUE(list->onTouchBegan({150, 20}));
    // Dragging up by 50 scrolls by 50 and lifts the rows with it. The next move would make 980 in
    // total and stops at the limit of 390.
    list->onTouchMoved({150, 70});
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 50);
    EXPECT_FLOAT_EQ(top(list->getItem(0)), 150);
    list->onTouchMoved({150, 1000});
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 390);
    list->onTouchEnded({150, 1000});
    list->jumpToTop();
    EXPECT_FLOAT_EQ(top(list->getItem(0)), 100);
}

// Rows half out of the list are drawn cut at its edges: every row draws under the list's
// rectangle in world points (through a moved and scaled parent), and nothing after it does.
TEST_F(ListFixture, RowsAreClippedToTheListInWorldPoints)
{
    Ptr<Node> frame = Node::create();
    frame->setPosition(40, 30);
    frame->setScale(2.0f);
    Ptr<ListView> list = makeList(4, 40, 5); // row 2 straddles the bottom edge, row 3 is out
    list->setPosition(5, 10);
    for (const Ptr<Widget>& item : list->getItems()) {
        Ptr<Layout> look = Layout::create();
        look->setContentSize(item->getContentSize());
        look->setBackgroundColor(Color4B(1, 2, 3, 255));
        item->addChild(look);
    }
    frame->addChild(list);
    Ptr<Layout> after = Layout::create();
    after->setContentSize(Size(10, 10));
    after->setBackgroundColor(Color4B(4, 5, 6, 255));
    frame->addChild(after);

    NullRenderer r;
    r.beginFrame(Color4B(0, 0, 0, 255));
    frame->visit(r, AffineTransform::identity(), true);
    const auto& clips = r.drawClipsThisFrame();
    ASSERT_EQ(clips.size(), 4u) << "rows 0, 1, 2 and the node after the list";
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(clips[i].has_value()) << i;
        // The list's corner (5, 10) is doubled and moved by (40, 30) to (50, 50); its 300 x 100
        // size becomes 600 x 200, which ends at (650, 250).
        EXPECT_FLOAT_EQ(clips[i]->getMinX(), 50);
        EXPECT_FLOAT_EQ(clips[i]->getMinY(), 50);
        EXPECT_FLOAT_EQ(clips[i]->getMaxX(), 650);
        EXPECT_FLOAT_EQ(clips[i]->getMaxY(), 250);
    }
    EXPECT_FALSE(clips[3].has_value());
    EXPECT_FALSE(r.currentClip().has_value());
}

TEST_F(ListFixture, ItemsTakeTouchesOnlyInsideTheList)
{
    Ptr<ListView> list = makeList(4, 40, 10); // items 2 and 3 hang below the 100-point list
    Widget* below = list->getItem(3);
    below->setTouchEnabled(true);
    // Item 3 spans -50 to -90, so this point lies at y = -70. hitTest looks at the row's own
    // rectangle and accepts it; onTouchBegan must also respect the list around it.
    const Vec2 itsMiddle = below->convertToWorldSpace({150, 20});
    ASSERT_TRUE(below->hitTest(itsMiddle));
    EXPECT_FALSE(below->onTouchBegan(itsMiddle)) << "outside the list, where it is not drawn";
    Widget* first = list->getItem(1);
    first->setTouchEnabled(true);
    EXPECT_TRUE(first->onTouchBegan(first->convertToWorldSpace({150, 20})));
}

} // namespace
