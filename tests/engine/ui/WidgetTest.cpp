/*
 * Exercises the eng::ui widgets: how they claim and report touches, how they are found by name and
 * what they draw. Most touch tests call onTouchBegan(), onTouchMoved() and onTouchEnded()
 * directly, while one runs a scene and sends taps through the dispatcher. The drawing tests visit
 * a widget with a RecordingRenderer and compare the corners, colours and call counts it kept. They
 * begin no frame, so recorded calls add up for as long as the recorder lives.
 */
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/InputDriver.h"

#include <vector>

using namespace eng;
using namespace eng::ui;

namespace {

// Widgets from makeTarget() write to the one events list, so a test that makes several clears it
// between them.
class WidgetTest : public ui_test::UiFixture {
protected:
    // A 100 x 50 touchable widget centred at (200, 100), recording its events.
    Ptr<Widget> makeTarget()
    {
        Ptr<Widget> w = Widget::create();
        w->setContentSize(Size(100, 50));
        w->setAnchorPoint(Vec2(0.5f, 0.5f));
        w->setPosition(200, 100);
        w->setTouchEnabled(true);
        // The listener captures the fixture, so it must not fire once the test object is gone.
        w->addTouchEventListener([this](Ref*, TouchEventType t) { events.push_back(t); });
        return w;
    }
    std::vector<TouchEventType> events;
};

using T = TouchEventType;

TEST_F(WidgetTest, TouchPhasesEndAsEndedInsideAndCanceledOutside)
{
    struct Case {
        Vec2 end;
        std::vector<T> expected;
    };
    // The content spans x 150 to 250 and y 75 to 125, so (210, 110) ends inside and (400, 110)
    // outside.
    const std::vector<Case> cases{
        {{210, 110}, {T::Began, T::Moved, T::Ended}},
        {{400, 110}, {T::Began, T::Moved, T::Canceled}},
    };
    for (const Case& c : cases) {
        events.clear();
        Ptr<Widget> w = makeTarget();
        ASSERT_TRUE(w->onTouchBegan({200, 100}));
        EXPECT_TRUE(w->isHighlighted());
        w->onTouchMoved(c.end);
        // A last event of Ended marks the case that stays inside; dragging outside has to drop the
        // highlight before the touch ends.
        EXPECT_EQ(w->isHighlighted(), c.expected.back() == T::Ended);
        w->onTouchEnded(c.end);
        EXPECT_FALSE(w->isHighlighted());
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(WidgetTest, TouchesAreRefusedWhenTheWidgetCannotTakeThem)
{
    // The last blocker hides the parent and leaves the widget's own flag alone: visibility counts
    // through the ancestors.
    const std::vector<std::function<void(Widget&, Node&)>> blockers{
        [](Widget& w, Node&) { w.setTouchEnabled(false); },
        [](Widget& w, Node&) { w.setEnabled(false); },
        [](Widget& w, Node&) { w.setVisible(false); },
        [](Widget&, Node& parent) { parent.setVisible(false); },
    };
    for (const auto& block : blockers) {
        events.clear();
        Ptr<Node> parent = Node::create();
        Ptr<Widget> w = makeTarget();
        parent->addChild(w);
        block(*w, *parent);
        EXPECT_FALSE(w->onTouchBegan({200, 100}));
        // An end without a claimed start must not reach the listener.
        w->onTouchEnded({200, 100});
        EXPECT_TRUE(events.empty());
    }
    // A touch outside the content is not claimed either.
    Ptr<Widget> w = makeTarget();
    // The right edge is at 200 + 50 = 250, so 251 is one point outside.
    EXPECT_FALSE(w->onTouchBegan({251, 100}));
}

TEST_F(WidgetTest, HitTestUsesTheWidgetsOwnSpace)
{
    Ptr<Node> parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2.0f);
    Ptr<Widget> w = makeTarget(); // content spans x 150..250, y 75..125 in the parent
    w->setRotation(90);           // now 50 wide, 100 high around (200, 100)
    parent->addChild(w);
    // World = parent position + 2 * local.
    EXPECT_TRUE(w->hitTest({100 + 2 * 200, 2 * 145}));
    // Local (240, 100) lies in the unrotated box, which reaches x 250, but the turned one covers x
    // 175 to 225 and y 50 to 150. The check above is the converse: y 145 is inside only once the
    // rotation counts.
    EXPECT_FALSE(w->hitTest({100 + 2 * 240, 2 * 100}));
    EXPECT_TRUE(w->hitTest({100 + 2 * 220, 2 * 100}));
}

TEST_F(WidgetTest, ACallbackMayRemoveItsWidget)
{
    Ptr<Node> parent = Node::create();
    Ptr<Widget> w = makeTarget();
    parent->addChild(w);
    Widget* raw = w.get();
    raw->addTouchEventListener([&](Ref* sender, T t) {
        if (t == T::Ended) {
            static_cast<Node*>(sender)->removeFromParent();
        }
    });
    // Leaves the parent's reference to keep the widget alive, so the removal in the callback can
    // destroy it while onTouchEnded() is still running. raw must not be used after that call,
    // which is why the last check asks the parent.
    w = nullptr;
    ASSERT_TRUE(raw->onTouchBegan({200, 100}));
    raw->onTouchEnded({200, 100});
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, TouchesArriveThroughTheDispatcherFrontMostFirst)
{
    Ptr<Scene> scene = Scene::create();
    Ptr<Widget> back = makeTarget();
    back->setName("back");
    std::vector<std::string> hits;
    back->addTouchEventListener([&](Ref*, T t) { if (t == T::Ended) hits.push_back("back"); });
    Ptr<Widget> front = makeTarget();
    front->addTouchEventListener([&](Ref*, T t) { if (t == T::Ended) hits.push_back("front"); });
    scene->addChild(back);
    // Both widgets lie at the same place; the higher order puts this one in front.
    scene->addChild(front, 1);
    director().runWithScene(scene);
    // Runs a frame with the scene before the first tap.
    step();

    testing_support::InputDriver input;
    input.tap({200, 100});
    // setSwallowTouches() has not been called yet, so swallowing is the default.
    EXPECT_EQ(hits, std::vector<std::string>{"front"});

    // Not swallowing lets the one behind claim the touch as well.
    hits.clear();
    front->setSwallowTouches(false);
    input.tap({200, 100});
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(hits, (std::vector<std::string>{"front", "back"}));

    // Disabled widgets take nothing; removed widgets leave no listener behind.
    hits.clear();
    // front still does not swallow here, so this shows that a disabled widget sends no Ended of
    // its own.
    front->setEnabled(false);
    input.tap({200, 100});
    EXPECT_EQ(hits, std::vector<std::string>{"back"});
    hits.clear();
    // The local pointers still hold both widgets, so it is leaving the scene, not destruction,
    // that must end their touches.
    back->removeFromParent();
    front->removeFromParent();
    input.tap({200, 100});
    EXPECT_TRUE(hits.empty());
}

TEST_F(WidgetTest, LookUpsByNameFindDirectChildrenAndDescendants)
{
    Ptr<Layout> root = Layout::create();
    Ptr<Layout> panel = Layout::create();
    panel->setName("panel");
    Ptr<Button> button = Button::create();
    button->setName("okBtn");
    panel->addChild(button);
    root->addChild(panel);
    EXPECT_EQ(root->getChildWidgetByName("panel"), panel.get());
    // okBtn is a grandchild: the direct look-up misses it, while the seeks below go down the tree.
    EXPECT_EQ(root->getChildWidgetByName("okBtn"), nullptr);
    EXPECT_EQ(root->seekByName("okBtn"), button.get());
    EXPECT_EQ(Widget::seekWidgetByName(root, "okBtn"), button.get());
    EXPECT_EQ(Widget::seekWidgetByName(root, "nothing"), nullptr);
}

TEST_F(WidgetTest, ButtonShowsPressedAndDisabledPicturesWithFallbacks)
{
    writePng("b/n.png", 40, 20);
    writePng("b/p.png", 40, 20);
    writePng("b/d.png", 40, 20);
    Ptr<Button> button = Button::create("b/n.png", "b/p.png", "b/d.png");
    EXPECT_TRUE(button->isTouchEnabled());
    // The size comes from the normal picture.
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    button->setPosition(100, 100);
    const auto shown = [&] { return button->getShownPicture().name; };
    EXPECT_EQ(shown(), "b/n.png");
    ASSERT_TRUE(button->onTouchBegan({100, 100}));
    EXPECT_EQ(button->getLook(), Button::Look::Pressed);
    EXPECT_EQ(shown(), "b/p.png");
    button->onTouchMoved({300, 100});
    // The touch is still held, but outside the 40-point-wide button the normal picture returns.
    EXPECT_EQ(shown(), "b/n.png");
    button->onTouchEnded({300, 100});

    // Brightness changes the look alone, while setEnabled(false) further down changes the look and
    // refuses touches.
    button->setBright(false);
    EXPECT_EQ(shown(), "b/d.png");
    EXPECT_TRUE(button->onTouchBegan({100, 100})) << "dimmed but enabled still takes touches";
    button->onTouchEnded({100, 100});
    // Bright again first, so that the disabled picture seen next is owed to setEnabled(false).
    button->setBright(true);
    button->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(shown(), "b/d.png");
    EXPECT_FALSE(button->onTouchBegan({100, 100}));

    Ptr<Button> plain = Button::create("b/n.png");
    plain->setEnabled(false);
    // With no disabled picture given, the normal one stays.
    EXPECT_EQ(plain->getShownPicture().name, "b/n.png");
}

TEST_F(WidgetTest, MissingPicturesLeaveEmptyWidgetsAndRecordTheName)
{
    Ptr<ImageView> image = ImageView::create("nowhere/pic.png");
    // A missing picture is no failure to create: the caller still gets a widget, here of size
    // zero.
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->getPicture().empty());
    EXPECT_EQ(image->getContentSize(), Size());
    EXPECT_TRUE(MissingResources::contains("nowhere/pic.png"));
    Ptr<Button> button = Button::create("nowhere/btn.png");
    ASSERT_TRUE(button);
    EXPECT_TRUE(MissingResources::contains("nowhere/btn.png"));
    ui_test::RecordingRenderer r;
    image->visit(r, AffineTransform::identity(), true);
    button->visit(r, AffineTransform::identity(), true);
    // One recorder serves both visits, so the empty list covers the image and the button.
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(WidgetTest, ImageViewDrawsWithDisplayedColourAndOpacity)
{
    writePng("pic.png", 30, 10);
    Ptr<Layout> parent = Layout::create();
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 255));
    Ptr<ImageView> image = ImageView::create("pic.png");
    EXPECT_EQ(image->getContentSize(), Size(30, 10));
    image->setPosition(50, 50);
    image->setColor(Color3B(100, 200, 255));
    parent->addChild(image);
    ui_test::RecordingRenderer r;
    parent->visit(r, AffineTransform::identity(), true);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The 30 x 10 picture is centred on (50, 50), so it spans x 35 to 65 and y 45 to 55. Corner 0
    // is bottom left and corner 3 top right.
    EXPECT_EQ(v[0].position, Vec2(35, 45));
    EXPECT_EQ(v[3].position, Vec2(65, 55));
    // Parent and own colour multiply per channel: red 255 x 100 / 255 = 100, green 0 x 200 / 255 =
    // 0, blue stays 255. The parent's opacity of 128 carries over to the fully opaque image.
    EXPECT_EQ(v[0].color, Color4B(100, 0, 255, 128));
    EXPECT_EQ(v[0].texCoord, Vec2(0, 1));
    EXPECT_EQ(v[3].texCoord, Vec2(1, 0));
}

TEST_F(WidgetTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    writePng("row.png", 30, 30);
    Ptr<ImageView> row = ImageView::create("row.png");
    row->setScale9Enabled(true);
    // Leaves a border of 10 on each side of the 30 x 30 picture, which cuts it into three by three
    // pieces.
    row->setCapInsets(Rect(10, 10, 10, 10));
    row->setContentSize(Size(500, 43));
    // Puts the bottom-left corner at the origin, so the expected corners are plain offsets within
    // 500 x 43.
    row->setAnchorPoint(Vec2(0, 0));
    ui_test::RecordingRenderer r;
    row->visit(r, AffineTransform::identity(), true);
    ASSERT_EQ(r.calls.size(), 9u);
    // The top-left corner piece is 10 x 10 points in the top-left of the target.
    const auto& corner = r.calls[0].vertices;
    // Corner 2 is top left and corner 1 bottom right, so the piece spans x 0 to 10 and y 33 to 43,
    // unscaled.
    EXPECT_EQ(corner[2].position, Vec2(0, 43));
    EXPECT_EQ(corner[1].position, Vec2(10, 33));
    // The centre piece stretches to fill what the corners leave.
    const auto& centre = r.calls[4].vertices;
    EXPECT_EQ(centre[0].position, Vec2(10, 10));
    // 490 is 500 - 10 and 33 is 43 - 10.
    EXPECT_EQ(centre[3].position, Vec2(490, 33));
}

TEST_F(WidgetTest, PanelDrawsItsBackgroundColourOverItsSize)
{
    Ptr<Layout> panel = Layout::create();
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
    panel->setContentSize(Size(800, 480));
    ui_test::RecordingRenderer r;
    panel->visit(r, AffineTransform::identity(), true);
    // Without a background colour the panel makes no call, so the single call counted below
    // belongs to the second visit.
    EXPECT_TRUE(r.calls.empty());
    panel->setBackgroundColor(Color4B(0, 0, 0, 100));
    panel->visit(r, AffineTransform::identity(), true);
    ASSERT_EQ(r.calls.size(), 1u);
    // The background is a plain coloured quad, drawn without a texture.
    EXPECT_EQ(r.calls[0].texture, nullptr);
    EXPECT_EQ(r.calls[0].vertices[3].position, Vec2(800, 480));
    EXPECT_EQ(r.calls[0].vertices[0].color, Color4B(0, 0, 0, 100));
}

} // namespace
