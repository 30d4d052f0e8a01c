/*
 * Drives a RotateMenu with simulated touches and timed frames, then checks the ring's layout, the
 * item in front and the activations. The fixture builds a new menu whose items append their own
 * index to one shared list, so comparing that list exactly proves order and count at once. A
 * released touch still has to settle, so the tests advance game time before they look at the
 * outcome.
 */
#include "Widgets/RotateMenu.h"

#include "tests/game/Widgets/WidgetScene.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using widgets_test::WidgetScene;

constexpr eng::Vec2 kCentre{400.0f, 310.0f};
constexpr float kUnit = 2.0f * std::numbers::pi_v<float> / 3.0f;

// The level-select set-up: three items, the menu at (400, 310).
class RotateMenuTest : public WidgetScene {
protected:
    void SetUp() override
    {
        WidgetScene::SetUp();
        makeMenu(3);
    }

    // Can be called again inside a test for a clean start, with the angle at zero and nothing
    // selected. The old menu leaves the scene first, or it would stay beside the new one and could
    // take touches too.
    void makeMenu(int itemCount)
    {
        if (menu) {
            menu->removeFromParent();
        }
        activated.clear();
        menu = RotateMenu::create();
        ASSERT_TRUE(menu);
        items.clear();
        for (int i = 0; i < itemCount; ++i) {
            eng::Ptr<eng::MenuItem> item = eng::MenuItem::create([this, i](eng::Ref*) { activated.push_back(i); });
            item->setContentSize({100.0f, 100.0f});
            menu->addMenuItem(item.get());
            // These pointers are borrowed: the menu's references keep the items alive, so the list
            // is refilled with each new menu.
            items.push_back(item.get());
        }
        menu->setPosition(kCentre);
        scene().addChild(menu.get());
        step();
    }

    void dragBy(float dx) { input.drag(kCentre, kCentre + eng::Vec2(dx, 0.0f)); }

    // The item standing in front: at the ring's centre, full size.
    int frontIndex() const
    {
        // A side item at rest fails both checks, standing 214.6 px off at scale 0.625. The result
        // is -1 when no item is in front, as in the middle of a turn.
        for (std::size_t i = 0; i < items.size(); ++i) {
            const eng::MenuItem& item = *items[i];
            if (std::fabs(item.getPositionX() - menu->getContentSize().width / 2.0f) < 0.5f &&
                std::fabs(item.getScale() - 1.0f) < 1e-3f) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    eng::Ptr<RotateMenu> menu;
    std::vector<eng::MenuItem*> items;
    std::vector<int> activated;
};

TEST_F(RotateMenuTest, ThreeItemsOnTheRing)
{
    const eng::Size size = menu->getContentSize();
    EXPECT_NEAR(size.width, 533.33f, 0.01f);
    EXPECT_NEAR(size.height, 320.0f, 0.01f);
    EXPECT_NEAR(menu->getUnitAngle(), kUnit, 1e-6f);
    EXPECT_EQ(menu->getAngle(), 0.0f);
    EXPECT_EQ(menu->getBoundingBox().origin, eng::Vec2(kCentre.x - size.width / 2.0f, kCentre.y - size.height / 2.0f));

    struct Expected {
        float dx;
        float scale;
        int opacity;
        int z;
    };
    // Depth matches 180 times the cosine of the item's angle: 180 at the front, and 180 * -0.5 =
    // -90 for the two items 120 degrees away.
    const Expected expected[] = {{0.0f, 1.0f, 255, 180}, {214.6f, 0.625f, 210, -90}, {-214.6f, 0.625f, 210, -90}};
    for (std::size_t i = 0; i < 3; ++i) {
        const eng::MenuItem& item = *items[i];
        const Expected& e = expected[i];
        EXPECT_NEAR(item.getPositionX() - size.width / 2.0f, e.dx, 0.05f) << i;
        EXPECT_FLOAT_EQ(item.getPositionY(), size.height / 2.0f) << i;
        EXPECT_NEAR(item.getScale(), e.scale, 1e-5f) << i;
        // Truncation of a cosine that is -0.5 only up to rounding may land one below.
        EXPECT_NEAR(item.getOpacity(), e.opacity, 1) << i;
        EXPECT_NEAR(item.getLocalZOrder(), e.z, 1) << i;
    }
    EXPECT_EQ(menu->getCurrentItem(), items[0]);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(RotateMenuTest, DragsSnapToTheNearestItemAndActivateIt)
{
    // A drag of 100 px is 0.375 of a step, past a third, so item 2 comes forward; 60 px is 0.225
    // and falls back to item 0. 300 px is 1.125 steps and stays at one, while 400 px is 1.5 and
    // goes on to the second, item 1.
    struct Case {
        float dx;
        int front;
    };
    // Half the menu's width (266.7 px) turns the ring by one item; a third of that snaps on.
    // clang-format off
    const Case cases[] = {{100.0f, 2}, {-100.0f, 1}, {60.0f, 0},   {-60.0f, 0},
                          {300.0f, 2}, {-300.0f, 1}, {400.0f, 1}, {-400.0f, 2}};
    // clang-format on
    for (const Case& c : cases) {
        makeMenu(3);
        dragBy(c.dx);
        EXPECT_TRUE(activated.empty()) << c.dx; // only the settle activates a drag
        advance(0.25f);
        EXPECT_EQ(activated, std::vector<int>{c.front}) << c.dx;
        EXPECT_EQ(menu->getSelectedItem(), items[static_cast<std::size_t>(c.front)]) << c.dx;
        EXPECT_TRUE(items[static_cast<std::size_t>(c.front)]->isSelected()) << c.dx;
        EXPECT_EQ(frontIndex(), c.front) << c.dx;
        // The remainder is the signed distance to the nearest whole step, so an angle just under a
        // multiple passes too.
        EXPECT_NEAR(std::remainder(menu->getAngle(), kUnit), 0.0f, 1e-4f) << c.dx;
    }
}

TEST_F(RotateMenuTest, ItemsFollowTheFingerWhileDragging)
{
    input.touchBegan(kCentre);
    input.touchMoved(kCentre + eng::Vec2(133.33f, 0.0f));
    EXPECT_NEAR(menu->getAngle(), kUnit / 2.0f, 1e-3f);
    // Dragging right brings the left-hand item (2) toward the front.
    EXPECT_GT(items[2]->getScale(), items[1]->getScale());
    EXPECT_TRUE(items[0]->isSelected() == false);
    input.touchEnded(kCentre + eng::Vec2(133.33f, 0.0f));
    advance(0.25f);
    EXPECT_EQ(activated, std::vector<int>{2});
    // The next touch unselects the front item until its own settle.
    input.touchBegan(kCentre);
    EXPECT_FALSE(items[2]->isSelected());
    input.touchEnded(kCentre);
}

TEST_F(RotateMenuTest, TapActivatesAtOnceAndAgainOnSettle)
{
    input.tap(kCentre);
    EXPECT_TRUE(activated.empty()); // nothing has settled in front yet
    advance(0.25f);
    EXPECT_EQ(activated, std::vector<int>{0});

    // The point is 100 px up, at y 410 and still within the menu. Item 0 is selected by now, so
    // the release activates it before the settle does so again.
    input.tap(kCentre + eng::Vec2(0.0f, 100.0f));
    EXPECT_EQ(activated, (std::vector<int>{0, 0}));
    advance(0.25f);
    EXPECT_EQ(activated, (std::vector<int>{0, 0, 0}));

    // A short slip of the finger is still a tap and turns nothing.
    dragBy(15.0f);
    EXPECT_EQ(activated.size(), 4u);
    advance(0.25f);
    EXPECT_EQ(activated, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(frontIndex(), 0);
}

TEST_F(RotateMenuTest, TouchOutsideLeavesTheMenuAlone)
{
    dragBy(100.0f);
    step(3);
    // Below the menu's rectangle (which spans y 150..470): not claimed, the settle goes on.
    input.drag({400.0f, 100.0f}, {700.0f, 100.0f});
    EXPECT_NEAR(menu->getAngle(), kUnit, 1e-4f);
    advance(0.25f);
    EXPECT_EQ(activated, std::vector<int>{2});
    EXPECT_EQ(frontIndex(), 2);
}

TEST_F(RotateMenuTest, TouchDuringTheSettleWaitsForItsOwnRelease)
{
    dragBy(100.0f);
    step(3);
    input.touchBegan(kCentre);
    // Half a second is twice the time a settle gets elsewhere, so an empty list shows that the
    // held touch stopped it.
    advance(0.5f);
    EXPECT_TRUE(activated.empty());
    input.touchEnded(kCentre);
    advance(0.25f);
    EXPECT_EQ(activated, std::vector<int>{2});
    EXPECT_EQ(frontIndex(), 2);
}

TEST_F(RotateMenuTest, ScrollToItemBringsItToTheFrontQuietly)
{
    for (int k = 0; k < 3; ++k) {
        makeMenu(3);
        menu->scrollToItem(k);
        EXPECT_EQ(menu->getCurrentItem(), items[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(frontIndex(), k) << k;
        advance(0.5f);
        EXPECT_TRUE(activated.empty()) << k;
        // Scrolling leaves the item unselected, which is why the tap below adds k once, at the
        // settle, and not on release as well.
        EXPECT_FALSE(items[static_cast<std::size_t>(k)]->isSelected()) << k;
        input.tap(kCentre);
        advance(0.25f);
        EXPECT_EQ(activated, std::vector<int>{k}) << k;
    }
}

TEST_F(RotateMenuTest, AddingAnItemResetsTheRing)
{
    menu->scrollToItem(1);
    eng::Ptr<eng::MenuItem> fourth = eng::MenuItem::create();
    menu->addMenuItem(fourth.get());
    EXPECT_EQ(menu->getAngle(), 0.0f);
    EXPECT_NEAR(menu->getUnitAngle(), std::numbers::pi_v<float> / 2.0f, 1e-6f);
    EXPECT_EQ(menu->getCurrentItem(), items[0]);
    EXPECT_EQ(fourth->getParent(), menu.get());
    EXPECT_EQ(fourth->getReferenceCount(), 3u); // this test, the menu's children and its list
}

TEST_F(RotateMenuTest, EmptyMenuTakesTouchesWithoutHarm)
{
    makeMenu(0);
    EXPECT_EQ(menu->getCurrentItem(), nullptr);
    dragBy(150.0f);
    input.tap(kCentre);
    advance(0.25f);
    // A full turn divided by zero items would be infinite, and this check catches that reaching
    // the angle.
    EXPECT_TRUE(std::isfinite(menu->getAngle()));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(RotateMenuTest, SingleItemStaysInFront)
{
    makeMenu(1);
    // With one item a step is a whole turn, so item 0 is in front wherever the ring snaps.
    dragBy(200.0f);
    advance(0.25f);
    EXPECT_EQ(activated, std::vector<int>{0});
    EXPECT_EQ(frontIndex(), 0);
}

} // namespace
